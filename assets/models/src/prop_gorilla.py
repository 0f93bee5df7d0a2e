# The gorilla: a heavy dark body with the silver saddle on its back, a big head with its crest,
# brow ridge and pale muzzle, long arms on knuckles and short legs. The nodes hang where the
# level's walking clips move them: GorillaBody about the middle of the chest, GorillaHead in the
# animal's own frame (its feet at 0), GorillaArm from the shoulder and GorillaLeg from the hip,
# each used for both sides.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_props as props  # noqa: E402
import hwmodel as hw  # noqa: E402

hw.reset()
fur = hw.material("Fur", (0.06, 0.06, 0.065), roughness=0.95)
silver = hw.material("Silverback", (0.45, 0.45, 0.47), roughness=0.9)
skin = hw.material("Skin", (0.2, 0.17, 0.16), roughness=0.7)
eye = hw.material("Eye", (0.55, 0.4, 0.15), roughness=0.2)

b = hw.Part("GorillaBody")
props.blob(b, (0, 0, 0), (1.1, 1.25, 0.95), fur, 12, 8, rotation=(20, 0, 0))
props.blob(b, (0, 0.25, -0.27), (0.86, 0.56, 0.6), silver, 10, 6, rotation=(20, 0, 0))
props.blob(b, (0, -0.1, 0.3), (0.7, 0.7, 0.32), skin, 10, 6)
props.blob(b, (0, 0.45, 0.15), (1.25, 0.45, 0.7), fur, 10, 6)
b.finish((0, 0, 0))

h = hw.Part("GorillaHead")
props.blob(h, (0, 1.68, 0.38), (0.56, 0.6, 0.56), fur, 12, 8)
props.blob(h, (0, 1.92, 0.3), (0.4, 0.35, 0.42), fur, 8, 6)
h.box((0, 1.77, 0.62), (0.5, 0.1, 0.16), skin, bevel=0.03)
props.blob(h, (0, 1.56, 0.62), (0.4, 0.3, 0.28), skin, 10, 6)
for s in (-1, 1):
    props.blob(h, (s * 0.11, 1.71, 0.66), (0.07, 0.07, 0.05), eye, 6, 4)
    props.blob(h, (s * 0.06, 1.58, 0.76), (0.06, 0.04, 0.03), fur, 6, 4)
    props.blob(h, (s * 0.27, 1.7, 0.36), (0.08, 0.12, 0.1), skin, 6, 4)
h.finish((0, 0, 0))

a = hw.Part("GorillaArm")
a.lathe((0, 0, 0), "y", [(-1.12, 0), (-1.12, 0.12), (-0.6, 0.15), (-0.05, 0.19), (0.1, 0)], fur, 10)
props.blob(a, (0, -1.2, 0.05), (0.32, 0.25, 0.38), skin, 8, 5)
a.finish((0, 0, 0))

leg = hw.Part("GorillaLeg")
leg.lathe((0, 0, 0), "y", [(-0.6, 0), (-0.6, 0.14), (-0.3, 0.18), (0.0, 0.2), (0.08, 0)], fur, 10)
leg.box((0, -0.63, 0.08), (0.3, 0.14, 0.45), skin, bevel=0.04)
leg.finish((0, 0, 0))
hw.export()
