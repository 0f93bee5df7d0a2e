# The shark the rescue crew lifts into the fish tank: a grey back over a white belly, a swept
# dorsal fin, pectoral fins, a pointed snout with its jaw, eyes and gill slits, and a tail with
# the long upper lobe. Three nodes, as the level's clips turn the head and the tail: SharkBody
# about the animal's origin, SharkHead about the neck (1.4 m ahead), SharkTail about the tail's
# root (1.5 m behind).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_props as props  # noqa: E402
import hwmodel as hw  # noqa: E402

hw.reset()
grey = hw.material("SharkGrey", (0.3, 0.38, 0.46), roughness=0.35)
belly = hw.material("SharkBelly", (0.85, 0.86, 0.84), roughness=0.4)
dark = hw.material("SharkDark", (0.03, 0.03, 0.04), roughness=0.2)
gill = hw.material("Gill", (0.18, 0.22, 0.28), roughness=0.5)

b = hw.Part("SharkBody")
props.blob(b, (0, 0.62, 0.1), (1.15, 1.1, 3.6), grey, 12, 8)
props.blob(b, (0, 0.42, 0.2), (0.98, 0.6, 3.2), belly, 12, 6)
b.extrude([(-0.3, 1.05), (0.7, 1.05), (-0.1, 1.95), (-0.3, 1.9)], "x", -0.05, 0.1, grey)
for s in (-1, 1):
    b.extrude([(s * 0.35, 1.1), (s * 0.35, 0.55), (s * 1.4, 0.05), (s * 1.35, 0.3)], "y", 0.3, 0.06, grey)
b.extrude([(-1.2, 0.25), (-0.8, 0.25), (-1.1, -0.05)], "x", -0.03, 0.06, grey)
b.finish((0, 0, 0))

h = hw.Part("SharkHead")
props.blob(h, (0, 0.64, 0.7), (0.85, 0.72, 1.6), grey, 12, 7)
props.blob(h, (0, 0.4, 0.65), (0.75, 0.36, 1.15), belly, 10, 5)
h.box((0, 0.46, 0.95), (0.5, 0.04, 0.3), dark)
for s in (-1, 1):
    props.blob(h, (s * 0.33, 0.8, 0.78), (0.11, 0.11, 0.11), dark, 6, 4)
    for k in range(3):
        h.box((s * 0.5, 0.62, 0.05 - k * 0.15), (0.03, 0.36, 0.04), gill)
h.finish((0, 0, 0))

t = hw.Part("SharkTail")
props.blob(t, (0, 0.62, -0.4), (0.5, 0.55, 1.6), grey, 10, 6)
t.extrude([(-0.9, 0.7), (-1.2, 0.55), (-1.9, 1.75), (-1.7, 1.8)], "x", -0.04, 0.08, grey)
t.extrude([(-0.9, 0.55), (-1.2, 0.6), (-1.55, 0.0), (-1.4, -0.05)], "x", -0.04, 0.08, grey)
t.finish((0, 0, 0))
hw.export()
