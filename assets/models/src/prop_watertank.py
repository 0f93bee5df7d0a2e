# The water tank for the site: a blue steel cylinder 7 m long with dished ends, a white band
# round its middle, the manhole hatch with its rail on top and two steel saddles under it.
# Node WaterTank is drawn about the load's origin, the underside of its saddles, along z.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
blue = hw.material("TankBlue", (0.12, 0.3, 0.65), metallic=0.4, roughness=0.35)
white = hw.material("TankBand", (0.88, 0.88, 0.9), roughness=0.4)
steel = hw.material("Saddle", (0.2, 0.2, 0.22), metallic=0.6, roughness=0.5)
rail = hw.material("Rail", (0.8, 0.8, 0.8), metallic=0.8, roughness=0.3)

t = hw.Part("WaterTank")
y = 1.35
t.lathe((0, y, 0), "z", [(-3.5, 0), (-3.42, 0.6), (-3.3, 1.05), (-3.1, 1.2), (3.1, 1.2), (3.3, 1.05), (3.42, 0.6),
                         (3.5, 0)], blue, 18)
t.lathe((0, y, 0), "z", [(-0.1, 1.225), (0.1, 1.225)], white, 18, smooth=False)
for z in (-2.4, 2.4):
    t.lathe((0, y, z), "z", [(-0.06, 1.22), (0.06, 1.22)], steel, 18, smooth=False)
    t.box((0, 0.2, z), (2.2, 0.4, 0.5), steel)
    for s in (-1, 1):
        t.box((s * 0.75, 0.5, z), (0.5, 0.35, 0.5), steel)
t.cylinder((0, 2.62, 0.9), "y", 0.42, 0.2, white, 14)
t.cylinder((0, 2.74, 0.9), "y", 0.36, 0.06, steel, 14)
for s in (-1, 1):
    t.box((s * 0.55, 2.85, -0.3), (0.04, 0.04, 2.4), rail)
    for z in (-1.4, -0.3, 0.8):
        t.box((s * 0.55, 2.7, z), (0.04, 0.3, 0.04), rail)
t.finish((0, 0, 0))
hw.export()
