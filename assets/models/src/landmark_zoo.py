# The first map's zoo behind its gate: the enclosures' railings, the monkeys' cage, the lions'
# pool, what stands in the pens and the animals, one node each, drawn about the scene objects
# that hold them:
# - PenFence35, PenFence50, PenFence70 about a pen fence block's foot, running along z (the
#   blocks were 0.25 m thick and 2.4 m high): a low stone wall, posts every few metres, rails
#   and wire mesh between them; the gorilla enclosure's EnclosureFence26 (along x) and
#   EnclosureFence12, 2.2 m high about their middle;
# - MonkeyCage about the cage block's middle on the ground (8 m square, 6 m high): a steel frame
#   with bars and mesh, a climbing tree, a platform and ropes inside;
# - ZooPool about the pond's middle (16 m along x, 10 m along z): the water in a ring of rocks;
# - LionRocks, ElephantHouse and GiraffeFeeder stand in their pens about their own foot
#   (the animals are landmark_animals);
# - the gorilla enclosure's BoulderA, BoulderB and ClimbingFrame.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_props  # noqa: E402

hw.reset()
wall = hw.material("ZooWall", (0.52, 0.48, 0.42), roughness=0.95)
post = hw.material("ZooRailing", (0.12, 0.28, 0.18), metallic=0.5, roughness=0.45)
mesh = hw.material("ZooMesh", (0.2, 0.24, 0.22), metallic=0.6, roughness=0.5, alpha=0.3)
rock = hw.material("ZooRock", (0.5, 0.46, 0.4), roughness=0.95)
rock_dark = hw.material("ZooRockDark", (0.38, 0.35, 0.31), roughness=0.95)
water = hw.material("ZooWater", (0.1, 0.32, 0.42), metallic=0.1, roughness=0.05, alpha=0.85)
wood = hw.material("ZooTimber", (0.4, 0.25, 0.12), roughness=0.85)
thatch = hw.material("ZooThatch", (0.55, 0.42, 0.2), roughness=0.95)
bark = hw.material("ZooBark", (0.3, 0.2, 0.12), roughness=0.9)
rope = hw.material("ZooRope", (0.7, 0.6, 0.4), roughness=0.9)
hay = hw.material("ZooHay", (0.78, 0.68, 0.3), roughness=0.95)
concrete = hw.material("ZooConcrete", (0.6, 0.6, 0.58), roughness=0.9)


def railing(name, length, height=2.4, along="z", foot=0.0):
    """A pen's railing `height` high from `foot`, running along z (or x) from -length / 2 to
    length / 2: a stone wall a quarter of its height, posts every five metres or so, a top and a
    middle rail, wire mesh between the posts."""
    p = hw.Part(name)

    def box(u, y, size, mat):
        # (u along the railing, y) and a size (across, high, along) to the part's axes.
        a, h, l = size
        if along == "z":
            p.box((0, foot + y, u), (a, h, l), mat)
        else:
            p.box((u, foot + y, 0), (l, h, a), mat)

    half, w = length / 2, 0.25 * height
    box(0, w / 2, (0.34, w, length), wall)
    box(0, w + 0.03, (0.4, 0.06, length + 0.06), concrete)
    bays = max(1, round(length / 5.0))
    for k in range(bays + 1):
        box(-half + k * length / bays, (w + height) / 2, (0.12, height - w, 0.12), post)
    box(0, height - 0.04, (0.1, 0.08, length), post)
    box(0, (w + height) / 2, (0.06, 0.06, length), post)
    box(0, (w + height) / 2, (0.02, height - w - 0.1, length), mesh)
    return p.finish((0, 0, 0))


for n in (35, 50, 70):
    railing("PenFence%d" % n, n)
# The gorilla enclosure's railings stand about their middle, 1.1 m up.
railing("EnclosureFence26", 26, 2.2, along="x", foot=-1.1)
railing("EnclosureFence12", 12, 2.2, foot=-1.1)

# ---- the monkeys' cage -------------------------------------------------------------------------
c = hw.Part("MonkeyCage")
c.box((0, 0.1, 0), (8.2, 0.2, 8.2), concrete)
for x in (-4, 4):
    for z in (-4, 4):
        c.box((x * 0.98, 3.1, z * 0.98), (0.2, 5.8, 0.2), post)
for s in (-1, 1):
    c.box((0, 5.95, s * 3.92), (8.0, 0.16, 0.16), post)
    c.box((s * 3.92, 5.95, 0), (0.16, 0.16, 8.0), post)
    c.box((0, 0.3, s * 3.92), (8.0, 0.16, 0.16), post)
    c.box((s * 3.92, 0.3, 0), (0.16, 0.16, 8.0), post)
    for k in range(1, 8):
        u = -3.92 + k * 0.98
        c.box((u, 3.1, s * 3.92), (0.06, 5.7, 0.06), post)
        c.box((s * 3.92, 3.1, u), (0.06, 5.7, 0.06), post)
    c.box((0, 3.1, s * 3.94), (7.8, 5.7, 0.02), mesh)
    c.box((s * 3.94, 3.1, 0), (0.02, 5.7, 7.8), mesh)
c.box((0, 6.02, 0), (7.8, 0.02, 7.8), mesh)
for k in range(1, 4):
    c.box((0, 6.0, -3.92 + k * 1.96), (7.8, 0.08, 0.08), post)
# Inside: a bare tree to climb, a platform on posts, ropes between them.
c.lathe((-1.5, 0, -1.2), "y", [(0.2, 0.3), (3.5, 0.18), (5.0, 0.1), (5.0, 0)], bark, 7)
hw_props.bar(c, (-1.5, 3.0, -1.2), (0.2, 4.6, -2.4), 0.14, bark)
hw_props.bar(c, (-1.5, 3.6, -1.2), (-3.0, 5.0, 0.2), 0.12, bark)
hw_props.bar(c, (-1.5, 2.2, -1.2), (-2.6, 3.2, -2.8), 0.12, bark)
c.box((1.8, 2.5, 1.6), (2.2, 0.15, 2.2), wood)
for x in (0.9, 2.7):
    for z in (0.7, 2.5):
        c.box((x, 1.3, z), (0.14, 2.3, 0.14), wood)
hw_props.bar(c, (1.8, 2.5, 1.6), (-1.5, 4.2, -1.2), 0.05, rope)
hw_props.bar(c, (0.2, 4.6, -2.4), (0.2, 1.4, -2.4), 0.05, rope)
c.finish((0, 0, 0))

# ---- the lions' pool ---------------------------------------------------------------------------
p = hw.Part("ZooPool")
ring = [(8.0 * math.cos(2 * math.pi * i / 20), 5.0 * math.sin(2 * math.pi * i / 20)) for i in range(20)]
p.extrude([(x * 0.95, z * 0.95) for x, z in ring], "y", -0.03, 0.08, water)
p.extrude([(x * 1.08, z * 1.12) for x, z in ring], "y", -0.04, 0.06, rock_dark)
# Rocks round the rim, their sizes and turns from a fixed sequence.
for i in range(13):
    a = 2 * math.pi * (i + 0.3 * (i % 3)) / 13
    s = 0.9 + 0.5 * ((i * 7) % 5) / 4
    x, z = 8.3 * math.cos(a), 5.3 * math.sin(a)
    hw_props.blob(p, (x, 0.15 * s, z), (1.6 * s, 0.9 * s, 1.2 * s), rock if i % 2 else rock_dark, segments=6, rings=4,
                  rotation=(0, (i * 37) % 180, 8 * ((i % 3) - 1)), smooth=False)
p.finish((0, 0, 0))

# ---- in the pens -------------------------------------------------------------------------------
r = hw.Part("LionRocks")
for (x, z, sx, sy, sz, turn) in ((0, 0, 5.0, 2.6, 4.0, 20), (2.6, 1.2, 3.4, 3.6, 3.0, 70), (-2.2, 1.8, 3.0, 1.8, 2.4, 140),
                                 (1.0, -2.2, 2.2, 1.2, 1.8, 10)):
    hw_props.blob(r, (x, sy * 0.35, z), (sx, sy, sz), rock if turn > 30 else rock_dark, segments=7, rings=4,
                  rotation=(0, turn, 6), smooth=False)
# A flat ledge on top for the lions to lie on.
hw_props.blob(r, (1.8, 2.0, 0.6), (3.2, 0.6, 2.4), rock, segments=7, rings=3, rotation=(0, 40, 0), smooth=False)
r.finish((0, 0, 0))

e = hw.Part("ElephantHouse")
# Timber walls on three sides, open to -z, under a thatched ridge roof along x.
e.box((0, 2.0, 3.8), (12.0, 4.0, 0.4), wood)
for s in (-1, 1):
    e.box((s * 5.8, 2.0, 0.5), (0.4, 4.0, 7.0), wood)
    e.box((s * 5.8, 2.0, -3.4), (0.5, 4.0, 0.5), bark)
e.box((0, 4.1, -3.4), (12.0, 0.4, 0.5), bark)
e.hull([(-4.8, 4.0), (4.8, 4.0), (0.0, 6.8)], -6.6, 6.6, thatch)
e.box((0, 0.45, 2.6), (5.0, 0.9, 1.4), concrete)
e.box((0, 0.92, 2.6), (4.6, 0.06, 1.0), hay)
e.finish((0, 0, 0))

g = hw.Part("GiraffeFeeder")
g.lathe((0, 0, 0), "y", [(0, 0.16), (5.2, 0.13), (5.2, 0)], bark, 7)
g.lathe((0, 0, 0), "y", [(4.6, 0.2), (5.4, 0.7), (5.4, 0.0)], wood, 8, smooth=False)
g.lathe((0, 0, 0), "y", [(5.3, 0.65), (5.6, 0.5), (5.7, 0.0)], hay, 8)
g.lathe((0, 0, 0), "y", [(5.6, 0.0), (5.6, 0.9), (6.2, 0.0)], thatch, 8, smooth=False)
g.finish((0, 0, 0))

# ---- the gorilla enclosure ---------------------------------------------------------------------
# Its boulders about their middles (4 m by 2.4 m by 3 m and 3 m by 1.8 m by 2.6 m, sunk a
# little), and the climbing frame about its foot: two log poles 5 m apart, the beam over them at
# 4.8 m, a rope from it and a tyre to swing on.
for name, (sx, sy, sz) in (("BoulderA", (4.0, 2.4, 3.0)), ("BoulderB", (3.0, 1.8, 2.6))):
    b = hw.Part(name)
    hw_props.blob(b, (0, 0, 0), (sx, sy, sz), rock, segments=7, rings=4, rotation=(0, 25, 5), smooth=False)
    hw_props.blob(b, (sx * 0.3, -sy * 0.15, sz * 0.25), (sx * 0.55, sy * 0.6, sz * 0.5), rock_dark, segments=6,
                  rings=4, rotation=(0, 70, 0), smooth=False)
    b.finish((0, 0, 0))
f = hw.Part("ClimbingFrame")
for x in (-2.5, 2.5):
    f.lathe((x, 0, 0), "y", [(0, 0.2), (5.0, 0.16), (5.0, 0)], bark, 7)
f.lathe((0, 4.8, 0), "x", [(-2.8, 0), (-2.8, 0.15), (2.8, 0.15), (2.8, 0)], bark, 7)
f.cylinder((-0.8, 3.3, 0), "y", 0.04, 3.0, rope, 5)
f.lathe((-0.8, 1.75, 0), "y", [(0, 0), (0.05, 0.1), (0.2, 0.1), (0.25, 0)], rope, 5)
for x in (0.9, 1.5):
    hw_props.bar(f, (x, 4.8, 0), (1.2, 2.0, 0), 0.04, rope)
f.lathe((1.2, 1.8, 0), "z", [(-0.12, 0.22), (-0.12, 0.42), (0.12, 0.42), (0.12, 0.22), (-0.12, 0.22)],
        hw.material("ZooTyre", (0.04, 0.04, 0.04), roughness=0.9), 10, smooth=False)
f.finish((0, 0, 0))

hw.export()
