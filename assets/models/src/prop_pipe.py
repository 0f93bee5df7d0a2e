# The concrete pipe section for the building site: a 6 m barrel 1.6 m across with the bell of
# its socket at one end and the spigot at the other, a dark bore, and the steel lifting band
# with its lug on top. Node CementPipe is drawn about the load's origin, the ground under its
# middle, the barrel along z.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
concrete = hw.material("PipeConcrete", (0.6, 0.6, 0.57), roughness=0.95)
bore = hw.material("Bore", (0.16, 0.16, 0.15), roughness=0.95)
steel = hw.material("LugSteel", (0.22, 0.22, 0.24), metallic=0.7, roughness=0.4)

p = hw.Part("CementPipe")
y = 0.8
# The outside, the bell, the end faces as rings, the bore inside.
p.lathe((0, y, 0), "z", [(-3.0, 0.58), (-3.0, 0.74), (-2.85, 0.76), (2.55, 0.8), (2.6, 0.88), (3.0, 0.88), (3.0, 0.58)],
        concrete, 20)
p.lathe((0, y, 0), "z", [(-2.99, 0.575), (2.99, 0.575)], bore, 20, smooth=True)
p.box((0, y + 0.81, 0), (0.5, 0.04, 0.3), steel)
for s in (-1, 1):
    p.box((s * 0.78, y + 0.35, 0), (0.04, 0.9, 0.3), steel)
p.box((0, 1.75, 0), (0.3, 0.3, 0.3), steel, bevel=0.03)
p.cylinder((0, 1.85, 0), "x", 0.1, 0.34, steel, 8)
p.finish((0, 0, 0))
hw.export()
