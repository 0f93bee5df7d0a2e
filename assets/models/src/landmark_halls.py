# The first mode's level-only places, one node each, drawn about the scene objects that hold
# them: the petrol station's canopy of level 6 about its slab's middle (30 m by 26 m, 0.9 m
# deep, the underside 0.45 m below the origin, its coloured band along +x).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
red = hw.material("StationRed", (0.72, 0.08, 0.05), roughness=0.45)
white = hw.material("StationWhite", (0.9, 0.9, 0.88), roughness=0.55)
light = hw.material("StationLight", (0.95, 0.95, 0.9), roughness=0.3, emissive=(0.8, 0.8, 0.72))
deck = hw.material("StationDeck", (0.55, 0.56, 0.56), metallic=0.3, roughness=0.6)

# The station canopy: a white slab with a red fascia all round and a white line, a flat roof
# deck, and five rows of lights under it.
w, d, t = 30.0, 26.0, 0.9
c = hw.Part("StationCanopy")
c.box((0, 0, 0), (w - 0.4, t - 0.1, d - 0.4), white)
c.box((0, 0.1, 0), (w, t - 0.2, d), red, bevel=0.06)
for s in (-1, 1):
    c.box((0, -0.05, s * (d / 2 + 0.02)), (w + 0.02, 0.12, 0.04), white)
    c.box((s * (w / 2 + 0.02), -0.05, 0), (0.04, 0.12, d + 0.02), white)
c.box((0, -t / 2 + 0.01, 0), (w - 0.6, 0.02, d - 0.6), white)
c.box((0, t / 2 - 0.01, 0), (w - 0.3, 0.02, d - 0.3), deck)
for x in (-10.5, -3.5, 3.5, 10.5):
    for z in (-9, -4.5, 0, 4.5, 9):
        c.box((x, -t / 2 - 0.01, z), (4.0, 0.03, 1.0), light)
c.finish((0, 0, 0))

hw.export()
