# The zoo's animals in their pens, one node each, standing on their origin facing +z about the
# size the pens' animals had: a lion, an elephant, a giraffe and a monkey sitting up.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_props  # noqa: E402

hw.reset()
# ---- the animals -------------------------------------------------------------------------------
blob = hw_props.blob
bar = hw_props.bar


def legs(part, xs, zs, top, radius, mat, foot=None):
    for x in xs:
        for z in zs:
            part.lathe((x, 0, z), "y", [(0, radius * 0.9), (top * 0.5, radius * 0.8), (top, radius), (top, 0)],
                       foot or mat, 6)


tawny = hw.material("LionCoat", (0.78, 0.55, 0.25), roughness=0.9)
mane = hw.material("LionMane", (0.45, 0.26, 0.1), roughness=0.95)
nose = hw.material("AnimalNose", (0.08, 0.06, 0.05), roughness=0.6)
a = hw.Part("Lion")
blob(a, (0, 0.95, 0), (0.85, 0.8, 2.0), tawny, segments=8, rings=6)
blob(a, (0, 1.3, 1.0), (0.95, 0.95, 0.7), mane, segments=8, rings=5)
blob(a, (0, 1.28, 1.25), (0.5, 0.5, 0.55), tawny, segments=8, rings=5)
blob(a, (0, 1.15, 1.5), (0.26, 0.2, 0.22), nose, segments=6, rings=3)
legs(a, (-0.24, 0.24), (-0.65, 0.65), 0.85, 0.11, tawny)
bar(a, (0, 1.0, -0.95), (0, 0.55, -1.6), 0.07, tawny)
blob(a, (0, 0.52, -1.65), (0.16, 0.2, 0.16), mane, segments=5, rings=3)
a.finish((0, 0, 0))

grey = hw.material("ElephantSkin", (0.42, 0.41, 0.4), roughness=0.95)
ivory = hw.material("Ivory", (0.92, 0.9, 0.82), roughness=0.5)
el = hw.Part("Elephant")
blob(el, (0, 2.1, -0.1), (2.2, 2.1, 3.6), grey, segments=10, rings=6)
blob(el, (0, 2.75, 1.75), (1.3, 1.4, 1.3), grey, segments=8, rings=6)
for s in (-1, 1):
    blob(el, (s * 0.75, 2.7, 1.55), (0.18, 1.4, 1.1), grey, segments=6, rings=4, rotation=(0, s * 25, 0))
    bar(el, (s * 0.3, 2.2, 2.2), (s * 0.35, 1.7, 2.9), 0.1, ivory)
bar(el, (0, 2.45, 2.3), (0, 1.5, 2.75), 0.34, grey)
bar(el, (0, 1.5, 2.75), (0, 0.5, 2.8), 0.24, grey)
legs(el, (-0.6, 0.6), (-1.1, 1.0), 1.6, 0.38, grey)
bar(el, (0, 2.4, -1.85), (0, 1.3, -2.1), 0.08, grey)
el.finish((0, 0, 0))

yellow = hw.material("GiraffeCoat", (0.85, 0.68, 0.35), roughness=0.9)
patch = hw.material("GiraffePatch", (0.5, 0.3, 0.14), roughness=0.9)
gi = hw.Part("Giraffe")
blob(gi, (0, 2.3, 0), (0.85, 1.0, 1.8), yellow, segments=8, rings=5)
legs(gi, (-0.22, 0.22), (-0.6, 0.6), 2.0, 0.08, yellow)
bar(gi, (0, 2.5, 0.65), (0, 4.5, 1.25), 0.3, yellow)
blob(gi, (0, 4.65, 1.45), (0.3, 0.32, 0.7), yellow, segments=6, rings=4, rotation=(20, 0, 0))
for s in (-1, 1):
    bar(gi, (s * 0.08, 4.75, 1.3), (s * 0.1, 5.0, 1.25), 0.05, patch)
    for k, (dy, dz) in enumerate(((0.1, -0.4), (-0.15, 0.3), (0.25, 0.35), (-0.1, -0.1))):
        blob(gi, (s * 0.4, 2.3 + dy, dz), (0.04, 0.3, 0.36), patch, segments=5, rings=3)
bar(gi, (0, 2.5, -0.85), (0, 1.6, -1.0), 0.05, patch)
gi.finish((0, 0, 0))

brown = hw.material("MonkeyFur", (0.35, 0.22, 0.12), roughness=0.95)
face = hw.material("MonkeyFace", (0.75, 0.58, 0.45), roughness=0.8)
mo = hw.Part("Monkey")
blob(mo, (0, 0.5, 0), (0.42, 0.55, 0.36), brown, segments=7, rings=4)
blob(mo, (0, 0.92, 0.04), (0.3, 0.3, 0.3), brown, segments=7, rings=4)
blob(mo, (0, 0.9, 0.17), (0.2, 0.18, 0.08), face, segments=6, rings=3)
for s in (-1, 1):
    bar(mo, (s * 0.18, 0.7, 0.05), (s * 0.22, 0.3, 0.22), 0.07, brown)
    bar(mo, (s * 0.12, 0.3, 0.05), (s * 0.16, 0.05, 0.25), 0.09, brown)
bar(mo, (0, 0.3, -0.15), (0, 0.1, -0.6), 0.05, brown)
bar(mo, (0, 0.1, -0.6), (0, 0.45, -0.8), 0.05, brown)
mo.finish((0, 0, 0))
hw.export()
