# The fuel station's canopy and pumps and the toll plazas, one node each, drawn about the scene
# objects that hold them: the canopy about its slab's underside (30 m by 16 m, 0.8 m deep), a
# pump standing on its origin (1 m by 0.7 m, 1.8 m high), a toll plaza about the middle of its
# lanes on the road: the two booths 9.5 m either side, the pillars at 11.5 m and the roof 26 m by
# 10 m from 7.5 m up, as the plazas' colliders stand; a barrier's gatehouse (3 m by 4 m, 3 m
# high, its roof above) on its origin; the tanker depot's canopy about its slab's middle (50 m by
# 22 m, 0.5 m deep, its green fascia along +z); the boom barriers' arms, cabinets and rests.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
red = hw.material("CanopyRed", (0.72, 0.08, 0.05), roughness=0.45)
white = hw.material("CanopyWhite", (0.9, 0.9, 0.88), roughness=0.55)
light = hw.material("CanopyLight", (0.95, 0.95, 0.9), roughness=0.3, emissive=(0.8, 0.8, 0.72))
steel = hw.material("FuelSteel", (0.55, 0.56, 0.58), metallic=0.7, roughness=0.4)
dark = hw.material("PumpDark", (0.08, 0.08, 0.09), roughness=0.5)
screen = hw.material("PumpScreen", (0.1, 0.25, 0.2), roughness=0.2, emissive=(0.15, 0.45, 0.3))
deck = hw.material("CanopyDeck", (0.55, 0.56, 0.56), metallic=0.3, roughness=0.6)
kerb = hw.material("IslandKerb", (0.7, 0.7, 0.68), roughness=0.8)
amber = hw.material("TollAmber", (0.95, 0.62, 0.08), roughness=0.5)
glass = hw.material("BoothGlass", (0.15, 0.22, 0.28), metallic=0.5, roughness=0.1, alpha=0.6)
green = hw.material("LaneGreen", (0.1, 0.8, 0.2), roughness=0.4, emissive=(0.1, 0.9, 0.2))

# The canopy: a white underside with four rows of lights, a red fascia all round with a white
# line, and a flat roof deck.
c = hw.Part("FuelCanopy")
c.box((0, 0.35, 0), (29.6, 0.5, 15.6), white)
c.box((0, 0.4, 0), (30.0, 0.8, 16.0), red, bevel=0.06)
c.box((0, 0.2, 8.02), (30.02, 0.12, 0.04), white)
c.box((0, 0.2, -8.02), (30.02, 0.12, 0.04), white)
c.box((15.02, 0.2, 0), (0.04, 0.12, 16.02), white)
c.box((-15.02, 0.2, 0), (0.04, 0.12, 16.02), white)
c.box((0, -0.01, 0), (29.4, 0.02, 15.4), white)
c.box((0, 0.81, 0), (29.7, 0.02, 15.7), deck)
for x in (-10.5, -3.5, 3.5, 10.5):
    for z in (-5, 5):
        c.box((x, -0.03, z), (4.0, 0.03, 1.0), light)
c.finish((0, 0, 0))

# A pump on its island: the kerbed island, the cabinet with its dark front, the lit screen and a
# nozzle with its hose on each side, a sign box on top.
p = hw.Part("FuelPump")
p.box((0, 0.075, 0), (1.4, 0.15, 1.3), kerb, bevel=0.04)
p.box((0, 0.95, 0), (1.0, 1.6, 0.7), white, bevel=0.05)
p.box((0, 0.55, 0), (1.02, 0.6, 0.72), red)
for s in (-1, 1):
    p.box((0, 1.35, s * 0.355), (0.6, 0.35, 0.02), screen)
    p.box((0.3, 1.0, s * 0.36), (0.12, 0.25, 0.06), dark)
    p.box((-0.3, 1.0, s * 0.36), (0.12, 0.25, 0.06), dark)
for x in (-0.52, 0.52):
    p.box((x, 1.0, 0), (0.06, 0.3, 0.12), dark)
    p.cylinder((x * 1.04, 0.75, 0), "y", 0.025, 0.5, dark, 6)
p.box((0, 1.72, 0), (1.0, 0.12, 0.7), red)
p.finish((0, 0, 0))

# A toll plaza: booths with a window band all round and a door, concrete islands under them with
# amber bumpers at their ends, the pillars, and the roof with an amber fascia and a lane light over
# each lane.
t = hw.Part("TollPlaza")
for s in (-1, 1):
    x = s * 9.5
    t.box((x, 0.1, 0), (3.6, 0.2, 7.0), kerb, bevel=0.05)
    for z in (-3.4, 3.4):
        t.box((x, 0.45, z), (3.0, 0.5, 0.2), amber)
    t.box((x, 0.6, 0), (3.0, 1.0, 4.0), white, bevel=0.05)
    t.box((x, 1.8, 0), (2.9, 1.4, 3.9), glass)
    for dx in (-1.4, 1.4):
        for dz in (-1.9, 1.9):
            t.box((x + dx, 1.8, dz), (0.12, 1.4, 0.12), white)
    t.box((x, 2.75, 0), (3.2, 0.5, 4.2), red, bevel=0.05)
    t.box((x - s * 1.5, 1.15, 0), (0.04, 2.0, 0.9), steel)
    t.box((s * 11.5, 3.75, 0), (1.0, 7.5, 1.0), steel, bevel=0.05)
t.box((0, 8.0, 0), (26.0, 1.0, 10.0), white, bevel=0.08)
t.box((0, 7.9, 5.02), (26.02, 0.5, 0.06), amber)
t.box((0, 7.9, -5.02), (26.02, 0.5, 0.06), amber)
t.box((0, 8.35, 5.03), (26.0, 0.2, 0.06), red)
t.box((0, 8.35, -5.03), (26.0, 0.2, 0.06), red)
for x in (-4.0, 4.0):
    for z in (-5.1, 5.1):
        t.box((x, 7.85, z), (0.8, 0.4, 0.08), green)
for x in (-6, -2, 2, 6):
    t.box((x, 7.49, 0), (1.5, 0.02, 6.0), light)
t.finish((0, 0, 0))

b = hw.Part("Gatehouse")
b.box((0, 0.5, 0), (3.0, 1.0, 4.0), white, bevel=0.05)
b.box((0, 1.8, 0), (2.9, 1.6, 3.9), glass)
for dx in (-1.4, 1.4):
    for dz in (-1.9, 1.9):
        b.box((dx, 1.8, dz), (0.12, 1.6, 0.12), white)
b.box((0, 2.8, 0), (3.0, 0.4, 4.0), white)
b.box((0, 3.15, 0), (3.6, 0.3, 4.6), red, bevel=0.05)
b.box((1.52, 1.2, 0.9), (0.04, 2.2, 0.9), steel)
b.finish((0, 0, 0))

green_fascia = hw.material("DepotGreen", (0.1, 0.45, 0.25), roughness=0.45)
d = hw.Part("DepotCanopy")
d.box((0, 0, 0), (50.0, 0.5, 22.0), white, bevel=0.05)
d.box((0, 0.0, 10.8), (50.0, 1.1, 0.4), green_fascia, bevel=0.04)
for x in (-18, -6, 6, 18):
    for z in (-5, 5):
        d.box((x, -0.27, z), (5.0, 0.03, 1.0), light)
d.finish((0, 0, 0))

# The boom barriers the levels lift: each arm is drawn about its hinge (the arm objects' origin,
# which the clips and tweens turn) and runs `length` along one game axis; the cabinets and rests
# stand on their posts' origins. A toll plaza's arm is 7.6 m along -x (northbound, `TollArmW`) or
# +x (`TollArmE`), a barrier's 15.4 m along +z (`BarrierArm`), the weighbridge's raised one 7 m
# up (`WeighArm`).
boom_lamp = hw.material("BoomLamp", (0.9, 0.1, 0.05), roughness=0.3, emissive=(1.0, 0.12, 0.04))
rubber = hw.material("BoomRubber", (0.04, 0.04, 0.04), roughness=0.85)
AXES = {"-x": ((-1, 0, 0), (0, 1, 0), (0, 0, 1)), "+x": ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
        "+z": ((0, 0, 1), (0, 1, 0), (1, 0, 0)), "+y": ((0, 1, 0), (-1, 0, 0), (0, 0, 1))}


def frame(axis):
    """Game point and box size of (along, up, across) in an arm's frame along `axis`."""
    a, v, w = AXES[axis]

    def point(u, y, z):
        return tuple(a[i] * u + v[i] * y + w[i] * z for i in range(3))

    def size(u, y, z):
        return tuple(abs(a[i]) * u + abs(v[i]) * y + abs(w[i]) * z for i in range(3))

    return point, size


def boom(name, length, axis, stripe=0.55):
    """An arm from its hinge: the hub on its shaft, the hinge housing with its lamp on top, the
    beam in red and white bands to a rubber tip cap."""
    at, size = frame(axis)
    across = "xyz"[[abs(c) for c in AXES[axis][2]].index(1)]
    part = hw.Part(name)
    part.cylinder(at(0, 0, 0), across, 0.1, 0.3, steel, 8)
    part.box(at(0.3, 0, 0), size(0.56, 0.26, 0.2), dark)
    part.box(at(0.3, 0.135, 0), size(0.5, 0.01, 0.16), red)
    part.box(at(0.45, 0.17, 0), size(0.12, 0.07, 0.1), boom_lamp)
    start, end = 0.58, length - 0.06
    n = max(2, round((end - start) / stripe))
    step = (end - start) / n
    for i in range(n):
        part.box(at(start + (i + 0.5) * step, 0, 0), size(step, 0.13, 0.08), red if i % 2 else white)
    part.box(at(length - 0.03, 0, 0), size(0.06, 0.15, 0.1), rubber)
    return part.finish((0, 0, 0))


def cabinet(part, width, height):
    """The barrier's drive cabinet on its post's origin: a white box with a red cap, a vent."""
    part.box((0, 0.04, 0), (width + 0.1, 0.08, width + 0.1), kerb)
    part.box((0, height / 2, 0), (width, height - 0.12, width), white)
    part.box((0, height - 0.06, 0), (width + 0.02, 0.12, width + 0.02), red)
    part.box((0, height * 0.45, width / 2 + 0.005), (width * 0.6, 0.25, 0.01), dark)


def rest(part, u, axis, top):
    """The post the arm rests on, `u` along the arm from the origin: a slim post, a fork."""
    at, size = frame(axis)
    base = at(u, 0, 0)
    part.box((base[0], 0.03, base[2]), (0.3, 0.06, 0.3), kerb)
    part.box((base[0], (top - 0.02) / 2, base[2]), (0.1, top - 0.02, 0.1), white)
    part.box((base[0], top - 0.18, base[2]), (0.11, 0.12, 0.11), red)
    for s in (-1, 1):
        c = at(u, 0, s * 0.08)
        part.box((c[0], top + 0.06, c[2]), size(0.08, 0.16, 0.03), dark)
    part.box((base[0], top - 0.01, base[2]), size(0.1, 0.02, 0.2), rubber)


boom("TollArmW", 7.6, "-x")
boom("TollArmE", 7.6, "+x")
boom("BarrierArm", 15.4, "+z", stripe=0.75)
boom("WeighArm", 7.0, "+y")
# A toll lane's cabinet with its rest at the arm's tip, 7.65 m toward the lane's far side.
for name, axis in (("TollPostW", "-x"), ("TollPostE", "+x")):
    part = hw.Part(name)
    cabinet(part, 0.35, 1.25)
    rest(part, 7.65, axis, 1.03)
    part.finish((0, 0, 0))
part = hw.Part("BarrierPost")
cabinet(part, 0.4, 1.3)
part.finish((0, 0, 0))
part = hw.Part("BarrierRest")
rest(part, 0, "+z", 1.03)
part.finish((0, 0, 0))
hw.export()
