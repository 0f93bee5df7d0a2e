# The tall tower crane of the second mode's container yard: a concrete footing, a lattice mast of
# 37 m with its cab and slewing ring, the jib with its apex, tie rods, counterweight and trolley,
# the cable, the hook block and the lifting beam with its two slings. Each node is drawn where
# the boxes it replaces stood, about the object that carries it: PortMast about the crane's foot,
# PortJib about the slewing point (the jib from 10 m behind it to 27 m ahead), PortCable 1 m long
# about its middle (the clips scale it), PortBlock about the hook's origin, PortSpreader about
# the beam's middle (the beam along z, the slings rising from its ends to the ring over the block).
# Nodes: PortMast, PortJib, PortCable, PortBlock, PortSpreader.
import math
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

# The mast: the footing (5 m square, 1.2 m high), the lattice from its top to the slewing ring,
# a landing every 4 m, the cab beside the top and the slewing ring under the jib.
p = hw.Part("PortMast")
p.box((0, 0.45, 0), (5.0, 0.9, 5.0), concrete, bevel=0.05)
for x in (-1.3, 1.3):
    for z in (-1.3, 1.3):
        p.box((x, 1.05, z), (1.2, 0.3, 1.2), concrete, bevel=0.03)
p.box((0, 1.1, 0), (1.9, 0.2, 1.9), steel)
props.mast(p, 1.2, 38.2, 1.6, 0.25, 0.08, paint, 23)
for k in range(9):
    y = 4.5 + 4 * k
    p.box((0, y, 0), (1.85, 0.12, 1.85), steel)
    p.box((0, y + 0.5, 0.93), (1.85, 0.04, 0.04), steel)
p.box((0, 38.3, 0), (2.0, 0.2, 2.0), steel)
# The cab on its bracket, glazed at the front (+z) and over the hook's side (+x).
p.box((1.55, 37.3, 0.35), (2.0, 2.2, 1.8), white, bevel=0.05)
p.box((1.6, 37.5, 1.3), (1.8, 1.3, 0.2), glass)
p.box((2.58, 37.5, 0.6), (0.06, 1.2, 1.6), glass)
p.box((1.55, 38.47, 0.6), (2.05, 0.12, 2.4), paint)
p.box((1.55, 36.2, 0.6), (2.0, 0.1, 2.4), steel)
p.cylinder((0, 38.8, 0), "y", 1.3, 1.2, steel, 20)
p.cylinder((0, 39.35, 0), "y", 1.2, 0.1, paint, 20)
p.finish((0, 0, 0))

# The jib about the slewing point (the mast's top is 2.2 m under it): a lattice from the
# counter-jib's end 10 m behind to the jib's nose 27 m ahead, the apex tower, the tie rods from
# the apex to both ends, the counterweight under the counter-jib and the trolley at 22 m.
p = hw.Part("PortJib")
props.girder(p, 0.0, 27.0, 0, 0, 1.2, 1.4, 0.14, 0.05, paint, 18, top=False)
props.girder(p, -10.0, 0.0, 0, 0, 1.2, 1.4, 0.14, 0.05, paint, 6)
p.box((0, -0.68, 8.5), (0.3, 0.04, 36.6), steel)
p.box((0, 0.68, -5.0), (1.2, 0.04, 9.6), steel)
p.box((0, 0, 27.0), (1.2, 1.4, 0.1), paint)
p.box((0, 0, -10.0), (1.2, 1.4, 0.1), paint)
p.box((0, -1.4, 0), (1.6, 1.2, 1.6), steel)
for x in (-0.3, 0.3):
    for z in (-0.3, 0.3):
        props.bar(p, (x, 0.7, z), (x * 0.5, 8.4, z * 0.5), 0.14, paint)
for k in range(4):
    y = 1.9 + 1.7 * k
    p.box((0, y, 0), (0.6 - 0.04 * k, 0.06, 0.6 - 0.04 * k), paint)
p.box((0, 8.5, 0), (0.4, 0.2, 0.4), steel)
p.box((0, 8.65, 0), (0.14, 0.1, 0.14), lamp)
for x in (-0.12, 0.12):
    props.bar(p, (x, 8.3, 0), (x * 3, 0.7, 26.0), 0.06, steel)
    props.bar(p, (x, 8.3, 0), (x * 3, 0.7, -9.0), 0.06, steel)
for k in range(4):
    p.box((0, -2.0 + k * 0.6, -8.0), (3.0, 0.56, 3.0), concrete, bevel=0.03)
p.box((0, -0.2, -6.49), (3.05, 0.25, 0.02), stripe)
# The trolley, riding the bottom chords.
p.box((0, -0.95, 22.0), (1.5, 0.18, 1.7), steel)
for x in (-0.62, 0.62):
    p.box((x, -0.8, 22.0), (0.1, 0.4, 1.5), paint)
    for z in (-0.55, 0.55):
        p.cylinder((x, -0.72, 22.0 + z), "x", 0.12, 0.1, steel, 8)
p.cylinder((0, -1.12, 22.0), "x", 0.16, 0.5, steel, 10)
p.finish((0, 0, 0))

p = hw.Part("PortCable")
p.cylinder((0, 0, 0), "y", 0.045, 1.0, rope, 6)
p.finish((0, 0, 0))

# The hook block about the hook's origin: two red cheek plates round the sheaves, the crosshead
# under them, and the ring the slings meet at on top.
p = hw.Part("PortBlock")
for x in (-0.38, 0.38):
    p.box((x, -0.15, 0), (0.14, 0.8, 0.6), red, bevel=0.03)
p.cylinder((0, 0.0, 0), "x", 0.3, 0.62, steel, 12)
p.box((0, -0.55, 0), (0.9, 0.2, 0.55), red)
for k in range(3):
    p.box((0, -0.3 - k * 0.1, 0.31), (0.62, 0.05, 0.02), stripe)
p.box((0, 0.2, 0), (0.5, 0.1, 0.3), steel)
p.finish((0, 0, 0))

# The lifting beam about its middle, along z: a yellow box beam with a lug and shackle at each
# end, and the two wire slings rising from the lugs to the ring over the hook block.
p = hw.Part("PortSpreader")
p.box((0, 0, 0), (2.4, 0.3, 11.6), paint, bevel=0.02)
p.box((0, 0, 5.9), (2.4, 0.3, 0.2), steel)
p.box((0, 0, -5.9), (2.4, 0.3, 0.2), steel)
for x in (-1.1, 1.1):
    p.box((x, -0.1, 0), (0.06, 0.1, 11.6), stripe)
top = (0, 2.1, 0)
for z in (-5.5, 5.5):
    p.box((0, 0.25, z), (0.06, 0.2, 0.3), steel)
    props.shackle(p, 0.4, steel, width=0.1, height=0.12, thickness=0.025, z=z)
    foot, head = (0, 0.42, z), (0, top[1], math.copysign(0.12, z))
    props.bar(p, foot, head, 0.06, rope)
    # The pressed ferrules above the foot's eye and under the ring.
    for t0, t1 in ((0.06, 0.09), (0.93, 0.96)):
        props.bar(p, tuple(f + t0 * (h - f) for f, h in zip(foot, head)),
                  tuple(f + t1 * (h - f) for f, h in zip(foot, head)), 0.1, steel)
p.cylinder(top, "x", 0.12, 0.06, steel, 10)
p.finish((0, 0, 0))
hw.export()
