# The building sites' yard, one node each, drawn about the scene objects that hold them:
# - Scaffold about its foot (26 m along x, 15 m high, 1 m deep): two rows of standards, ledgers
#   and boards at every lift, braces across the face and a debris net hung over the outer row;
# - SandPile about its middle on the ground: a heap 14 m across and 3 m high;
# - BrickPallet and BrickPallet2 about their foot: a 1.8 m stack of bricks on a pallet, strapped,
#   and two of them one on the other;
# - ConcretePipe about its middle, its axis along y (the scene turns it to lie along x): 8 m long
#   and 1.6 m across, hollow, a socket at one end.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_props  # noqa: E402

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

s = hw.Part("Scaffold")
xs = [-13.0 + k * 2.6 for k in range(11)]
for x in xs:
    for z in (-0.45, 0.45):
        s.box((x, 7.5, z), (0.06, 15.0, 0.06), tube)
    s.box((x, 0.03, 0), (0.3, 0.06, 1.2), board)
for k in range(1, 8):
    y = k * 2.0
    for z in (-0.45, 0.45):
        s.box((0, y, z), (26.0, 0.06, 0.06), tube)
    s.box((0, y + 0.05, 0), (26.0, 0.05, 0.85), board)
    s.box((0, y + 0.2, 0.47), (26.0, 0.25, 0.02), toe)
    s.box((0, y + 1.0, 0.48), (26.0, 0.05, 0.05), tube)
for i in range(5):
    x0 = xs[i * 2]
    hw_props.bar(s, (x0, 0.2, 0.5), (x0 + 5.2, 14.0, 0.5), 0.05, tube)
s.box((0, 8.0, 0.55), (26.2, 14.0, 0.02), net)
s.finish((0, 0, 0))

h = hw.Part("SandPile")
profile = [(0.0, 7.0), (0.6, 6.2), (1.5, 4.6), (2.4, 2.6), (2.9, 1.0), (3.0, 0.0)]
h.lathe((0, 0, 0), "y", profile, sand, 14)
hw_props.blob(h, (2.5, 0.6, 2.0), (5.0, 1.6, 4.0), sand, segments=8, rings=4)
h.finish((0, 0, 0))


def bricks(part, y):
    part.box((0, y + 0.07, 0), (1.8, 0.14, 1.8), pallet)
    part.box((0, y + 0.9, 0), (1.7, 1.5, 1.7), brick)
    for k in range(1, 6):
        part.box((0, y + 0.15 + k * 0.25, 0), (1.72, 0.02, 1.72), mortar)
    part.box((0, y + 0.9, 0.3), (1.74, 1.54, 0.05), strap)
    part.box((0, y + 0.9, -0.3), (1.74, 1.54, 0.05), strap)
    part.box((0, y + 1.7, 0), (1.6, 0.1, 1.6), brick)


b = hw.Part("BrickPallet")
bricks(b, 0.0)
b.finish((0, 0, 0))
b2 = hw.Part("BrickPallet2")
bricks(b2, 0.0)
bricks(b2, 1.8)
b2.finish((0, 0, 0))

p = hw.Part("ConcretePipe")
p.lathe((0, 0, 0), "y", [(-4.0, 0.62), (-4.0, 0.8), (3.4, 0.8), (3.4, 0.92), (4.0, 0.92), (4.0, 0.7), (3.4, 0.62),
                          (-4.0, 0.62)], concrete, 14, smooth=False)
p.finish((0, 0, 0))
hw.export()
