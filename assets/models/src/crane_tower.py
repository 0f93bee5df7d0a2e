# The tower crane of the building sites, the docks and the second mode's yards: a concrete base,
# a lattice mast with its brace, the jib and counter-jib at the slewing level, the peak with its
# tie rods, the counterweight, the cab, the trolley's carriage, the cable, the hook block and the
# hook. Each part is its own node drawn where the box it replaces stood: TowerBase, TowerMast20
# and TowerMast24 stand on their origins, TowerJib runs from 6 m behind its origin to 24 m ahead,
# the others are about their middles (TowerCable is 1 m long; the clips scale it).
# Nodes: TowerBase, TowerMast20, TowerMast24, TowerJib, TowerJibTop, TowerCounterWeight,
# TowerCab, TowerCarriage, TowerCable, TowerBlock, TowerHook; the lifting beam the loads carry on
# top, one per load's length along z about its middle (TowerSpreader30, 56, 58, in decimetres).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_props as props  # noqa: E402
import hwmodel as hw  # noqa: E402

hw.reset()
paint = hw.material("CraneYellow", (0.95, 0.62, 0.06), metallic=0.3, roughness=0.45)
steel = hw.material("CraneSteel", (0.2, 0.2, 0.22), metallic=0.7, roughness=0.4)
concrete = hw.material("Concrete", (0.55, 0.54, 0.5), roughness=0.9)
glass = hw.material("CabGlass", (0.15, 0.2, 0.26), roughness=0.05, alpha=0.55)
white = hw.material("CabWhite", (0.9, 0.9, 0.86), roughness=0.5)
red = hw.material("HookRed", (0.8, 0.12, 0.08), roughness=0.4)
stripe = hw.material("Hazard", (0.08, 0.08, 0.08), roughness=0.6)
rope = hw.material("Rope", (0.1, 0.1, 0.11), metallic=0.6, roughness=0.5)
lamp = hw.material("AviationLamp", (0.9, 0.1, 0.05), roughness=0.3, emissive=(1.0, 0.1, 0.05))

p = hw.Part("TowerBase")
p.box((0, 0.4, 0), (5.0, 0.8, 5.0), concrete, bevel=0.05)
for x in (-1.5, 1.5):
    for z in (-1.5, 1.5):
        p.box((x, 1.0, z), (1.4, 0.4, 1.4), concrete, bevel=0.03)
p.box((0, 0.9, 0), (1.9, 0.2, 1.9), steel)
p.finish((0, 0, 0))

for height in (20, 24):
    p = hw.Part("TowerMast%d" % height)
    props.mast(p, 0, height, 1.4, 0.16, 0.07, paint, int(height / 1.6))
    for y in range(1, int(height)):
        p.box((0, y, 0.78), (0.5, 0.04, 0.04), steel)
    p.box((0, height - 0.1, 0), (1.8, 0.2, 1.8), steel)
    # The brace collar halfway up.
    p.box((0, height / 2, 0), (1.7, 0.25, 1.7), steel)
    p.finish((0, 0, 0))

p = hw.Part("TowerJib")
props.girder(p, 0.5, 24, 0, 0, 1.0, 1.0, 0.13, 0.05, paint, 16, top=False)
props.girder(p, -6, 0.5, 0, 0.05, 1.1, 0.8, 0.13, 0.05, paint, 4)
p.box((0, -0.48, 9), (0.3, 0.04, 29.5), steel)
p.box((0, 0.47, -2.75), (1.0, 0.04, 6.5), steel)
p.box((0, 0, 24), (1.0, 1.0, 0.1), paint)
p.finish((0, 0, 0))

# The peak over the slewing ring, with tie rods out to the jib and the counter-jib's end.
p = hw.Part("TowerJibTop")
for x in (-0.35, 0.35):
    props.bar(p, (x, -2.1, -0.35), (0, 2.0, 0), 0.12, paint)
    props.bar(p, (x, -2.1, 0.35), (0, 2.0, 0), 0.12, paint)
p.box((0, 2.05, 0), (0.3, 0.2, 0.3), steel)
p.box((0, 2.2, 0), (0.12, 0.1, 0.12), lamp)
props.bar(p, (0, 2.0, 0), (0, -2.1, 14), 0.05, steel)
props.bar(p, (0, 2.0, 0), (0, -2.1, -7.8), 0.05, steel)
p.finish((0, 0, 0))

p = hw.Part("TowerCounterWeight")
for k in range(3):
    p.box((0, -0.6 + k * 0.6, 0), (2.5, 0.56, 2.5), concrete, bevel=0.03)
p.box((0, 0.3, 1.26), (2.6, 0.25, 0.02), stripe)
p.finish((0, 0, 0))

p = hw.Part("TowerCab")
p.box((0, -0.1, -0.35), (1.8, 1.6, 1.1), white, bevel=0.05)
p.box((0, -0.1, 0.5), (1.7, 1.5, 0.75), glass)
p.box((0, 0.8, 0.05), (1.82, 0.12, 1.8), paint)
p.box((0, -0.85, 0.5), (1.8, 0.1, 0.75), white)
p.finish((0, 0, 0))

p = hw.Part("TowerCarriage")
p.box((0, 0, 0), (1.3, 0.15, 1.3), steel)
for x in (-0.55, 0.55):
    p.box((x, 0.15, 0), (0.1, 0.3, 1.2), paint)
    for z in (-0.45, 0.45):
        p.cylinder((x, 0.25, z), "x", 0.1, 0.08, steel, 8)
p.cylinder((0, -0.15, 0), "x", 0.15, 0.1, steel, 10)
p.finish((0, 0, 0))

p = hw.Part("TowerCable")
p.cylinder((0, 0, 0), "y", 0.035, 1.0, rope, 6)
p.finish((0, 0, 0))

p = hw.Part("TowerBlock")
for x in (-0.28, 0.28):
    p.box((x, 0, 0), (0.1, 0.75, 0.65), red, bevel=0.03)
p.cylinder((0, 0.12, 0), "x", 0.25, 0.46, steel, 10)
p.box((0, -0.3, 0), (0.46, 0.15, 0.5), red)
for k in range(2):
    p.box((0, -0.05 - k * 0.12, 0.33), (0.46, 0.06, 0.02), stripe)
p.finish((0, 0, 0))

# The hook: a shank and a curved bill, in the plane of x and y.
p = hw.Part("TowerHook")
p.box((0, 0.1, 0), (0.08, 0.12, 0.08), steel)
pts = []
import math  # noqa: E402
for i in range(7):
    a = math.radians(180 + 210 * i / 6)
    pts.append((0.09 * math.cos(a) + 0.0, -0.05 + 0.09 * math.sin(a), 0))
for a, b in zip(pts, pts[1:]):
    props.bar(p, a, b, 0.05, steel)
props.bar(p, (0, 0.05, 0), pts[0], 0.05, steel)
p.finish((0, 0, 0))

# The lifting beams on the loads' tops, about their middles, one per load's length (the pipe's,
# the container's, the crate's): a yellow box beam with the lug the hook takes in the middle, and
# at each end a plate with a shackle down to the load's eye.
for length in (3.0, 5.6, 5.8):
    p = hw.Part("TowerSpreader%d" % round(length * 10))
    end = length / 2 - 0.08
    p.box((0, 0, 0), (0.12, 0.14, length - 0.3), paint)
    for z in (-end, end):
        p.box((0, -0.03, z), (0.04, 0.2, 0.16), steel)
        props.shackle(p, -0.1, steel, height=0.08, z=z)
        p.box((0, -0.19, z), (0.1, 0.03, 0.08), steel)
    p.box((0, 0.1, 0), (0.04, 0.08, 0.14), steel)
    p.finish((0, 0, 0))
hw.export()
