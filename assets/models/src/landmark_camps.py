# The zoo's entrance gate, the army camps' tents and watch towers and the railway station's
# platform canopy, one node each, drawn about the scene objects that hold them:
# - ZooGate about the gate's middle on the road: log posts 1.2 m square at x = +-9 to 7 m, the
#   name board 20 m by 1.8 m from 7 m up, a little roof over it;
# - ArmyTent: a ridge tent 9 m along x, 10 m across, the ridge 3.5 m up along x;
# - WatchTower: four legs within the 2.5 m square to 9 m, the hut 4 m square and 3 m high on its
#   platform, a roof, a ladder on +z;
# - StationCanopy about the canopy's underside at 5 m: 9 m by 60 m, on posts along its middle;
# - HospitalSigns about the middle of the hospital block's roof (34 m by 16 m, 18 m up): the red
#   cross on its white plate, lit a little, and the name on a board on the front wall (-z).
import math
import os
import sys

import bmesh

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_world  # noqa: E402

hw.reset()
log = hw.material("Logs", (0.42, 0.27, 0.14), roughness=0.85)
thatch = hw.material("Thatch", (0.55, 0.42, 0.2), roughness=0.95)
board = hw.material("ZooBoard", (0.12, 0.36, 0.14), roughness=0.7)
letters = hw.material("ZooLetters", (0.97, 0.88, 0.45), roughness=0.5, emissive=(0.3, 0.26, 0.1))
canvas = hw.material("TentCanvas", (0.3, 0.35, 0.2), roughness=0.95)
canvas_dark = hw.material("TentShade", (0.2, 0.23, 0.13), roughness=0.95)
camo = hw.material("TowerCamo", (0.32, 0.36, 0.22), roughness=0.85)
steel = hw.material("CampSteel", (0.4, 0.41, 0.42), metallic=0.6, roughness=0.5)
dark = hw.material("Slit", (0.05, 0.05, 0.05), roughness=0.9)
roof = hw.material("StationRoof", (0.35, 0.38, 0.42), metallic=0.5, roughness=0.5)
green = hw.material("StationGreen", (0.1, 0.3, 0.2), metallic=0.3, roughness=0.5)

g = hw.Part("ZooGate")
# The name on both faces of the board: the letters are laid about y = 0, then lifted to its middle.
hw_world.lettering(g, "CITY ZOO", letters, 16.0, 1.2, z=0.3)
hw_world.lettering(g, "CITY ZOO", letters, 16.0, 1.2, z=0.3, turn=True)
bmesh.ops.translate(g.bm, vec=hw.to_blender((0, 7.9, 0)), verts=g.bm.verts)
for s in (-1, 1):
    x = s * 9.0
    g.lathe((x, 0, 0), "y", [(0, 0.62), (7.0, 0.55), (7.0, 0)], log, 10)
    g.lathe((x, 0, 0), "y", [(8.8, 0.7), (9.6, 0.0)], thatch, 10)
    # A brace from each post up to the board.
    g.box((x - s * 1.0, 6.3, 0), (2.2, 0.25, 0.25), log)
g.box((0, 7.9, 0), (20.0, 1.8, 0.6), board, bevel=0.05)
g.box((0, 7.0, 0), (20.6, 0.3, 0.8), log)
g.box((0, 8.85, 0), (20.6, 0.3, 0.8), log)
g.hull([(-1.2, 9.0), (1.2, 9.0), (0, 10.0)], -10.8, 10.8, thatch)
g.finish((0, 0, 0))

t = hw.Part("ArmyTent")
t.hull([(-5.0, 0.0), (5.0, 0.0), (0.0, 3.5)], -4.5, 4.5, canvas)
t.hull([(-5.05, 0.0), (-4.6, 0.0), (-0.15, 3.2), (-0.15, 3.5)], -4.55, 4.55, canvas_dark)
t.box((4.52, 1.0, 0), (0.04, 2.0, 1.6), canvas_dark)
for x in (-4.6, 0.0, 4.6):
    t.box((x, 1.75, 0), (0.12, 3.6, 0.12), log)
t.box((0, 3.55, 0), (9.4, 0.12, 0.12), log)
for x in (-4.0, 4.0):
    for z in (-5.6, 5.6):
        t.box((x, 0.1, z), (0.1, 0.2, 0.1), steel)
t.finish((0, 0, 0))

w = hw.Part("WatchTower")
for x in (-1.1, 1.1):
    for z in (-1.1, 1.1):
        w.box((x, 4.5, z), (0.25, 9.0, 0.25), log)
for y in (2.5, 6.0):
    for z in (-1.1, 1.1):
        w.box((0, y, z), (2.2, 0.15, 0.15), log)
    for x in (-1.1, 1.1):
        w.box((x, y, 0), (0.15, 0.15, 2.2), log)
w.box((0, 8.9, 0), (4.4, 0.2, 4.4), log)
w.box((0, 9.6, 0), (4.0, 1.2, 4.0), camo)
for x, z, sx, sz in ((0, 2.0, 3.0, 0.04), (0, -2.0, 3.0, 0.04), (2.0, 0, 0.04, 3.0), (-2.0, 0, 0.04, 3.0)):
    w.box((x, 10.8, z), (sx, 1.2, sz), dark)
for x in (-1.95, 1.95):
    for z in (-1.95, 1.95):
        w.box((x, 10.8, z), (0.1, 1.2, 0.1), camo)
w.box((0, 11.7, 0), (4.0, 0.6, 4.0), camo)
w.hull([(-2.4, 12.0), (2.4, 12.0), (0, 12.9)], -2.4, 2.4, canvas)
for x in (-0.3, 0.3):
    w.box((x, 4.5, 1.6), (0.08, 9.0, 0.08), steel)
for k in range(9):
    w.box((0, 0.6 + k, 1.6), (0.6, 0.05, 0.05), steel)
w.finish((0, 0, 0))

c = hw.Part("StationCanopy")
c.hull([(-30.0, 0.0), (30.0, 0.0), (30.0, 0.3), (-30.0, 0.3)], -4.5, 4.5, green)
c.hull([(-30.2, 0.3), (30.2, 0.3), (30.2, 0.5), (-30.2, 0.5)], -4.8, 0.0, roof)
c.hull([(-30.2, 0.3), (30.2, 0.3), (30.2, 0.5), (-30.2, 0.5)], 0.0, 4.8, roof)
c.box((0, 0.9, 0), (0.4, 0.8, 60.2), roof)
c.box((-4.7, 0.35, 0), (0.1, 0.4, 60.2), green)
c.box((4.7, 0.35, 0), (0.1, 0.4, 60.2), green)
for k in range(7):
    z = -27 + k * 9
    c.cylinder((0, -2.0, z), "y", 0.18, 4.0, green, 8)
    c.box((0, -0.2, z), (8.6, 0.3, 0.25), green)
c.finish((0, 0, 0))

cross_red = hw.material("CrossRed", (0.85, 0.06, 0.05), roughness=0.5, emissive=(0.5, 0.03, 0.02))
plate = hw.material("CrossPlate", (0.95, 0.95, 0.95), roughness=0.6)
sign_white = hw.material("HospitalLetters", (0.97, 0.97, 0.97), roughness=0.5, emissive=(0.4, 0.4, 0.4))
s = hw.Part("HospitalSigns")
# The name first, laid about y = 0 facing -z, then lowered to the board 4 m under the roof's edge.
hw_world.lettering(s, "HOSPITAL", sign_white, 12.5, 1.5, z=8.3, turn=True)
bmesh.ops.translate(s.bm, vec=hw.to_blender((0, -4.0, 0)), verts=s.bm.verts)
s.box((0, -4.0, -8.15), (14.0, 2.2, 0.3), cross_red, bevel=0.05)
s.box((0, 0.1, 0), (7.5, 0.2, 7.5), plate)
s.box((0, 0.35, 0), (6.0, 0.3, 2.0), cross_red)
s.box((0, 0.35, 0), (2.0, 0.3, 6.0), cross_red)
s.finish((0, 0, 0))

# The camps' sandbag walls about their block's middle on the ground (6 m along x, 1.5 m deep,
# 1.2 m high): four courses of bags laid like bricks, two bags deep, each course a little in
# from the one below; and the flag about its pole's foot: the pole 12 m high on a concrete
# base, the cloth 3 m by 1.8 m from 10 m up, flying along +x, olive with a yellow star at the hoist.
sand = hw.material("Sandbag", (0.62, 0.54, 0.36), roughness=0.95)
sand_dark = hw.material("SandbagShade", (0.5, 0.43, 0.28), roughness=0.95)


def bag(part, x0, x1, z, y, depth, height, mat):
    """One bag lying along x from x0 to x1: a pillow, its section a flattened hexagon."""
    d, h = depth / 2, height
    part.hull([(z - d + 0.06, y), (z + d - 0.06, y), (z + d, y + h * 0.5), (z + d - 0.06, y + h),
               (z - d + 0.06, y + h), (z - d, y + h * 0.5)], x0 + 0.03, x1 - 0.03, mat)


b = hw.Part("Sandbags")
for row in range(4):
    y = row * 0.3
    inset = row * 0.06
    shift = 0.5 if row % 2 else 0.0
    edges = [-3.0 + inset] + [-3.0 + shift + k for k in range(1, 7) if -3.0 + shift + k < 3.0 - inset - 0.2] \
        + [3.0 - inset]
    for k, (x0, x1) in enumerate(zip(edges, edges[1:])):
        for side in (-1, 1):
            mat = sand if (k + row + (side > 0)) % 2 else sand_dark
            bag(b, x0, x1, side * (0.375 - inset / 2), y, 0.75 - inset, 0.3, mat)
b.finish((0, 0, 0))

flag_cloth = hw.material("FlagCloth", (0.16, 0.26, 0.1), roughness=0.8)
star = hw.material("FlagStar", (0.95, 0.8, 0.1), roughness=0.6)
base = hw.material("FlagBase", (0.55, 0.55, 0.52), roughness=0.9)
gold = hw.material("FlagFinial", (0.85, 0.65, 0.2), metallic=0.9, roughness=0.3)
f = hw.Part("FlagPole")
f.lathe((0, 0, 0), "y", [(0, 0.7), (0.3, 0.7), (0.3, 0.45), (0.5, 0.45), (0.5, 0)], base, 8, smooth=False)
f.lathe((0, 0, 0), "y", [(0.5, 0.1), (12.0, 0.06), (12.0, 0)], steel, 8)
f.lathe((0, 12.0, 0), "y", [(0, 0.0), (0.02, 0.1), (0.12, 0.14), (0.24, 0.1), (0.28, 0.0)], gold, 8)
f.box((0.07, 6.0, 0), (0.02, 12.0, 0.02), dark)
# The cloth: its hoist on the pole, waving more towards the fly end.
wave = [(x, 0.12 * math.sin(math.pi * x / 1.2) * x / 3.0) for x in [0.06 + 2.94 * i / 12 for i in range(13)]]
f.extrude(wave + [(x, z + 0.04) for x, z in reversed(wave)], "y", 10.0, 1.8, flag_cloth)
# A five-pointed star through the cloth near the hoist, showing on both faces.
pts = []
for i in range(10):
    a = math.pi / 2 + i * math.pi / 5
    r = 0.5 if i % 2 == 0 else 0.2
    pts.append((0.75 + r * math.cos(a), 10.9 + r * math.sin(a)))
f.extrude(pts, "z", -0.06, 0.17, star)
f.finish((0, 0, 0))
hw.export()
