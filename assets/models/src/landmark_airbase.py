# The fourth level's air base, one node each, drawn about the middle of the scene's blocks:
# - AirBaseHangar about the hangar block's middle (22 m along x, 7 m high, 18 m deep, so its
#   floor is 3.5 m under the origin): ribbed walls, a barrel roof rising 4 m over them, the
#   sliding doors on the front (-z) in their frame, a band of windows down the sides;
# - AirBaseTower about the tower block's middle (4 m square, 10 m high): the concrete shaft,
#   the glazed cab 5.5 m square on it, its roof, a mast and a beacon.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
olive = hw.material("AirBaseOlive", (0.34, 0.38, 0.24), metallic=0.3, roughness=0.6)
rib = hw.material("AirBaseRib", (0.26, 0.3, 0.18), metallic=0.3, roughness=0.6)
roof = hw.material("AirBaseRoof", (0.45, 0.47, 0.45), metallic=0.5, roughness=0.5)
door = hw.material("AirBaseDoor", (0.55, 0.57, 0.58), metallic=0.5, roughness=0.45)
frame = hw.material("AirBaseFrame", (0.1, 0.1, 0.1), metallic=0.4, roughness=0.6)
glass = hw.material("AirBaseGlass", (0.1, 0.18, 0.24), metallic=0.6, roughness=0.08)
concrete = hw.material("AirBaseConcrete", (0.6, 0.6, 0.57), roughness=0.9)
stripe = hw.material("AirBaseStripe", (0.9, 0.7, 0.05), roughness=0.6)
beacon = hw.material("AirBaseBeacon", (0.9, 0.1, 0.05), emissive=(0.9, 0.1, 0.05))

h = hw.Part("AirBaseHangar")
h.box((0, 0, 0), (22.0, 7.0, 18.0), olive)
h.box((0, -3.2, 0), (22.06, 0.6, 18.06), concrete)
for k in range(12):
    x = -11.0 + k * 2.0
    h.box((x, 0.3, 9.03), (0.15, 6.4, 0.06), rib)
for k in range(10):
    z = -9.0 + k * 2.0
    for s in (-1, 1):
        h.box((s * 11.03, 0.3, z), (0.06, 6.4, 0.15), rib)
for s in (-1, 1):
    h.box((s * 11.05, 2.4, 0), (0.05, 1.0, 14.0), glass)
# The barrel roof over the walls, 0.3 m thick, its gables closed.
arc = []
for i in range(11):
    t = -1 + i / 5
    arc.append((11.6 * t, 3.5 + 4.0 * (1 - t * t)))
h.extrude(arc + [(x, y + 0.3) for x, y in reversed(arc)], "z", -9.5, 19.0, roof)
h.extrude([(x * 0.95, y) for x, y in arc[1:-1]], "z", -9.05, 18.1, olive)
# The doors on the front in their frame, a yellow stripe along the sill.
h.box((0, -0.5, -9.06), (16.0, 6.0, 0.12), door)
for x in (-4.0, 0.0, 4.0):
    h.box((x, -0.5, -9.14), (0.12, 6.0, 0.06), frame)
h.box((0, 2.6, -9.14), (16.6, 0.3, 0.1), frame)
h.box((-8.2, -0.5, -9.14), (0.3, 6.0, 0.1), frame)
h.box((8.2, -0.5, -9.14), (0.3, 6.0, 0.1), frame)
h.box((0, -3.48, -9.6), (16.0, 0.04, 0.8), stripe)
h.finish((0, 0, 0))

t = hw.Part("AirBaseTower")
t.box((0, 0, 0), (4.0, 10.0, 4.0), concrete)
for s in (-1, 1):
    t.box((s * 2.01, 1.0, 0), (0.04, 1.2, 1.0), glass)
t.box((0, -3.9, -2.02), (1.2, 2.2, 0.05), frame)
t.box((0, 5.15, 0), (5.8, 0.3, 5.8), frame)
t.box((0, 6.3, 0), (5.5, 2.0, 5.5), glass)
for x in (-2.7, 2.7):
    for z in (-2.7, 2.7):
        t.box((x, 6.3, z), (0.15, 2.0, 0.15), frame)
t.box((0, 7.5, 0), (6.0, 0.4, 6.0), olive)
t.cylinder((0, 9.0, 1.5), "y", 0.05, 2.6, frame, 6)
t.box((0, 10.4, 1.5), (0.3, 0.3, 0.3), beacon)
t.finish((0, 0, 0))
hw.export()
