# The fishing trawler moored off the docks in the third level's shark rescue, one node drawn about
# the trawler's origin on the water: the hull 7 m in the beam and 22 m long from 1.4 m under the
# water to 1.8 m above it, its bow drawn to a stem 15 m ahead, the deck at 1.9 m, the wheelhouse
# 4 m aft of the middle, the mast 3 m ahead with its boom swung out over the bow, the net drum
# under the gallows at the stern.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_props  # noqa: E402

hw.reset()
blue = hw.material("TrawlerBlue", (0.08, 0.22, 0.45), metallic=0.2, roughness=0.55)
red = hw.material("TrawlerRed", (0.55, 0.08, 0.05), metallic=0.2, roughness=0.6)
white = hw.material("TrawlerWhite", (0.9, 0.9, 0.87), roughness=0.5)
deck = hw.material("TrawlerDeck", (0.42, 0.36, 0.28), roughness=0.85)
glass = hw.material("TrawlerGlass", (0.08, 0.12, 0.16), metallic=0.5, roughness=0.1)
steel = hw.material("TrawlerSteel", (0.5, 0.5, 0.52), metallic=0.7, roughness=0.4)
orange = hw.material("TrawlerFloat", (0.95, 0.45, 0.05), roughness=0.6)
net = hw.material("TrawlerNet", (0.15, 0.35, 0.25), roughness=0.95)

t = hw.Part("Trawler")
plan = [(-3.5, -11.0), (3.5, -11.0), (3.5, 9.0), (3.0, 11.5), (1.6, 13.8), (0.0, 15.0), (-1.6, 13.8), (-3.0, 11.5),
        (-3.5, 9.0)]
t.extrude(plan, "y", -1.4, 1.6, red)
t.extrude(plan, "y", 0.2, 1.6, blue)
t.extrude([(x * 0.95, z * 0.97) for x, z in plan], "y", 1.8, 0.2, deck)
t.extrude([(x * 1.01, z * 1.005) for x, z in plan], "y", 1.75, 0.12, white)
# Bulwark rails along the sides.
for s in (-1, 1):
    t.box((s * 3.4, 2.5, -1.0), (0.08, 0.08, 19.0), steel)
    for k in range(8):
        t.box((s * 3.4, 2.2, -10.0 + k * 2.6), (0.06, 0.6, 0.06), steel)
# The wheelhouse with windows all round and a roof over it.
t.box((0, 3.5, -4.0), (4.0, 3.0, 4.5), white, bevel=0.06)
t.box((0, 4.2, -1.73), (3.6, 0.9, 0.05), glass)
for s in (-1, 1):
    t.box((s * 2.02, 4.2, -4.0), (0.05, 0.9, 3.6), glass)
t.box((0, 5.1, -3.9), (4.4, 0.15, 5.0), blue)
t.cylinder((1.2, 5.7, -5.2), "y", 0.25, 1.2, steel, 8)
# The mast with its cross-tree and lamp, the boom out over the bow.
t.cylinder((0, 6.5, 3.0), "y", 0.13, 9.0, steel, 8)
t.box((0, 9.5, 3.0), (2.6, 0.1, 0.1), steel)
t.box((0, 11.05, 3.0), (0.2, 0.2, 0.2), hw.material("TrawlerLamp", (1, 0.95, 0.8), emissive=(0.9, 0.85, 0.7)))
hw_props.bar(t, (0, 3.0, 3.3), (0, 9.0, 6.8), 0.18, steel)
hw_props.bar(t, (0, 9.0, 6.8), (0, 2.6, 8.0), 0.03, steel)
# The gallows over the stern and the net drum under it, floats on the net.
for s in (-1, 1):
    t.box((s * 2.6, 4.0, -10.2), (0.2, 4.0, 0.2), steel)
t.box((0, 6.0, -10.2), (5.4, 0.2, 0.2), steel)
t.lathe((0, 3.0, -8.4), "x", [(-1.8, 0.0), (-1.8, 0.8), (-1.6, 0.8), (-1.6, 0.55), (1.6, 0.55), (1.6, 0.8), (1.8, 0.8),
                              (1.8, 0.0)], steel, 12, smooth=False)
t.lathe((0, 3.0, -8.4), "x", [(-1.55, 0.56), (1.55, 0.56), (1.55, 0.7), (-1.55, 0.7)], net, 12)
for k in range(5):
    a = math.radians(30 + k * 30)
    t.box((-1.2 + k * 0.6, 3.0 + 0.72 * math.sin(a), -8.4 + 0.72 * math.cos(a)), (0.18, 0.18, 0.18), orange)
t.finish((0, 0, 0))
hw.export()
