# The building sites' yard, one node each, drawn about the scene objects that hold them:
# - Scaffold about its foot (26 m along x, 15 m high, 1 m deep; Scaffold42 42 m by 19 m on the
#   second map): two rows of standards, ledgers and boards at every lift, braces across the
#   face and a debris net hung over the outer row;
# - SandPile about its middle on the ground: a heap 14 m across and 3 m high (SandPile16 16 m);
# - BrickPallet and BrickPallet2 about their foot: a 1.8 m stack of bricks on a pallet, strapped,
#   and two of them one on the other (BrickPallet16 and BrickPallet216 the second map's 1.6 m);
# - ConcretePipe about its middle, its axis along y (the scene turns it to lie along x): 8 m long
#   and 1.6 m across, hollow, a socket at one end.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_props  # noqa: E402
import hw_world  # noqa: E402

hw.reset()
tube = hw.material("ScaffoldTube", (0.62, 0.63, 0.65), metallic=0.8, roughness=0.35)
board = hw.material("ScaffoldBoard", (0.6, 0.45, 0.25), roughness=0.85)
toe = hw.material("ScaffoldToe", (0.9, 0.7, 0.05), roughness=0.6)
net = hw.material("DebrisNet", (0.1, 0.35, 0.55), roughness=0.9, alpha=0.55)
sand = hw.material("SiteSand", (0.78, 0.68, 0.45), roughness=1.0)
brick = hw.material("PalletBricks", (0.6, 0.26, 0.16), roughness=0.9)
mortar = hw.material("PalletMortar", (0.72, 0.68, 0.6), roughness=0.9)
pallet = hw.material("PalletWood", (0.55, 0.42, 0.25), roughness=0.85)
strap = hw.material("PalletStrap", (0.1, 0.1, 0.1), roughness=0.6)
concrete = hw.material("PipeConcrete", (0.62, 0.61, 0.58), roughness=0.9)

def scaffold(name, width, height):
    s = hw.Part(name)
    bays = round(width / 2.6)
    xs = [-width / 2 + k * width / bays for k in range(bays + 1)]
    for x in xs:
        for z in (-0.45, 0.45):
            s.box((x, height / 2, z), (0.06, height, 0.06), tube)
        s.box((x, 0.03, 0), (0.3, 0.06, 1.2), board)
    for k in range(1, int(height / 2.0) + 1):
        y = k * 2.0
        for z in (-0.45, 0.45):
            s.box((0, y, z), (width, 0.06, 0.06), tube)
        s.box((0, y + 0.05, 0), (width, 0.05, 0.85), board)
        s.box((0, y + 0.2, 0.47), (width, 0.25, 0.02), toe)
        s.box((0, y + 1.0, 0.48), (width, 0.05, 0.05), tube)
    for i in range(0, bays - 1, 2):
        hw_props.bar(s, (xs[i], 0.2, 0.5), (xs[i + 2], height - 1.0, 0.5), 0.05, tube)
    s.box((0, (height + 1.0) / 2, 0.55), (width + 0.2, height - 1.0, 0.02), net)
    s.finish((0, 0, 0))


scaffold("Scaffold", 26.0, 15.0)
scaffold("Scaffold42", 42.0, 19.0)

for name, r, top in (("SandPile", 7.0, 3.0), ("SandPile16", 8.0, 3.0)):
    h = hw.Part(name)
    profile = [(0.0, r), (0.2 * top, 0.886 * r), (0.5 * top, 0.657 * r), (0.8 * top, 0.371 * r), (0.967 * top, 0.143 * r),
               (top, 0.0)]
    h.lathe((0, 0, 0), "y", profile, sand, 14)
    hw_props.blob(h, (0.36 * r, 0.6, 0.29 * r), (0.71 * r, 1.6, 0.57 * r), sand, segments=8, rings=4)
    h.finish((0, 0, 0))


def bricks(part, y, size):
    k = size / 1.8
    part.box((0, y + 0.07 * k, 0), (size, 0.14 * k, size), pallet)
    part.box((0, y + 0.9 * k, 0), (1.7 * k, 1.5 * k, 1.7 * k), brick)
    for i in range(1, 6):
        part.box((0, y + (0.15 + i * 0.25) * k, 0), (1.72 * k, 0.02, 1.72 * k), mortar)
    for z in (-0.3, 0.3):
        part.box((0, y + 0.9 * k, z * k), (1.74 * k, 1.54 * k, 0.05), strap)
    part.box((0, y + 1.7 * k, 0), (1.6 * k, 0.1 * k, 1.6 * k), brick)


for size, suffix in ((1.8, ""), (1.6, "16")):
    b = hw.Part("BrickPallet" + suffix)
    bricks(b, 0.0, size)
    b.finish((0, 0, 0))
    b2 = hw.Part("BrickPallet2" + suffix)
    bricks(b2, 0.0, size)
    bricks(b2, size, size)
    b2.finish((0, 0, 0))

p = hw.Part("ConcretePipe")
hw_world.loop_lathe(p, (0, 0, 0), "y", [(-4.0, 0.62), (-4.0, 0.8), (3.4, 0.8), (3.4, 0.92), (4.0, 0.92), (4.0, 0.7),
                                       (3.4, 0.62)], concrete, 14)
p.finish((0, 0, 0))
hw.export()
