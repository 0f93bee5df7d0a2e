# The first mode's level-only places, one node each, drawn about the scene objects that hold
# them: the petrol station's canopy of level 6 about its slab's middle (30 m by 26 m, 0.9 m
# deep, the underside 0.45 m below the origin, its coloured band along +x); level 3's aquarium
# hall about its block's middle (44 m by 9 m by 18 m, the glass front on -z, the dome above) and
# its sign on the ground (two posts 12 m apart, the board 6 m up facing -z); level 5's car
# showroom on its floor (30 m by 6 m by 12 m, from 4.5 m in front of the origin to 7.5 m behind,
# the windows on -z under a canopy, the name above); level 2's bay flag (an 8 m pole, the flag
# along +z), level 4's windsock (a 6 m mast, the sock along +z) and air base flag (a 10 m pole,
# the flag along +x), each on its foot.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_props as hp  # noqa: E402

hw.reset()
red = hw.material("StationRed", (0.72, 0.08, 0.05), roughness=0.45)
white = hw.material("StationWhite", (0.9, 0.9, 0.88), roughness=0.55)
light = hw.material("StationLight", (0.95, 0.95, 0.9), roughness=0.3, emissive=(0.8, 0.8, 0.72))
deck = hw.material("StationDeck", (0.55, 0.56, 0.56), metallic=0.3, roughness=0.6)

# The station canopy: a white slab with a red fascia all round and a white line, a flat roof
# deck, and five rows of lights under it.
w, d, t = 30.0, 26.0, 0.9
c = hw.Part("StationCanopy")
c.box((0, 0, 0), (w - 0.4, t - 0.1, d - 0.4), white)
c.box((0, 0.1, 0), (w, t - 0.2, d), red, bevel=0.06)
for s in (-1, 1):
    c.box((0, -0.05, s * (d / 2 + 0.02)), (w + 0.02, 0.12, 0.04), white)
    c.box((s * (w / 2 + 0.02), -0.05, 0), (0.04, 0.12, d + 0.02), white)
c.box((0, -t / 2 + 0.01, 0), (w - 0.6, 0.02, d - 0.6), white)
c.box((0, t / 2 - 0.01, 0), (w - 0.3, 0.02, d - 0.3), deck)
for x in (-10.5, -3.5, 3.5, 10.5):
    for z in (-9, -4.5, 0, 4.5, 9):
        c.box((x, -t / 2 - 0.01, z), (4.0, 0.03, 1.0), light)
c.finish((0, 0, 0))

glass = hw.material("HallGlass", (0.25, 0.5, 0.62), metallic=0.5, roughness=0.1, alpha=0.55)
sea = hw.material("HallSea", (0.08, 0.42, 0.58), roughness=0.5)
cream = hw.material("HallCream", (0.86, 0.84, 0.78), roughness=0.7)
frame = hw.material("HallFrame", (0.2, 0.22, 0.25), metallic=0.6, roughness=0.4)
dome = hw.material("HallDome", (0.55, 0.78, 0.85), metallic=0.3, roughness=0.2)
shark = hw.material("HallShark", (0.5, 0.55, 0.6), roughness=0.5)

# The aquarium hall: cream walls with a sea-blue base and cornice, a 30 m glass front in a dark
# frame with mullions, a glazed dome with its ribs, and the name band over the glass.
w, h, d = 44.0, 9.0, 18.0
a = hw.Part("AquariumHall")
a.box((0, 0, 0), (w, h, d), cream)
a.box((0, -h / 2 + 0.6, 0), (w + 0.1, 1.2, d + 0.1), sea)
a.box((0, h / 2 - 0.3, 0), (w + 0.4, 0.6, d + 0.4), sea, bevel=0.05)
a.box((0, -1.0, -d / 2 - 0.06), (30.4, 5.4, 0.1), frame)
a.box((0, -1.0, -d / 2 - 0.12), (30.0, 5.0, 0.04), glass)
for i in range(7):
    a.box((-15 + i * 5, -1.0, -d / 2 - 0.15), (0.15, 5.0, 0.08), frame)
a.box((0, 2.6, -d / 2 - 0.08), (22.0, 1.3, 0.12), sea)
a.box((0, 2.6, -d / 2 - 0.15), (18.0, 0.5, 0.04), cream)
hp.blob(a, (0, h / 2, 0), (20.0, 12.0, 14.0), dome, segments=16, rings=8)
a.box((0, h / 2 + 6.0, 0), (0.4, 0.6, 0.4), frame)
a.cylinder((0, h / 2 + 0.3, 0), "y", 10.2, 0.6, sea, 24)
a.finish((0, 0, 0))

# The aquarium's sign: two posts, a sea-blue board with a white rim and a shark on its face.
g = hw.Part("AquariumSign")
for x in (-6, 6):
    g.box((x, 3.0, 0), (0.3, 6.0, 0.3), frame)
g.box((0, 6.0, 0), (12.6, 1.8, 0.3), sea, bevel=0.04)
g.box((0, 6.0, -0.16), (12.2, 1.4, 0.02), cream)
g.box((0, 6.0, -0.18), (11.8, 1.1, 0.02), sea)
hp.blob(g, (0, 6.0, -0.22), (3.2, 0.9, 0.1), shark, segments=12, rings=6)
g.box((1.2, 6.45, -0.22), (0.5, 0.5, 0.06), shark)
g.finish((0, 0, 0))

# The car showroom: a grey box with glazing across its front between slim mullions, a flat
# roof running out over the front as a canopy on two posts, and the name board above.
grey = hw.material("ShowroomGrey", (0.62, 0.64, 0.66), metallic=0.2, roughness=0.5)
blue = hw.material("ShowroomBlue", (0.1, 0.25, 0.6), roughness=0.45)
sw, sh, z0, z1 = 30.0, 6.0, -4.5, 7.5
r = hw.Part("Showroom")
r.box((0, sh / 2, (z0 + z1) / 2), (sw, sh, z1 - z0), grey)
r.box((0, 2.6, z0 - 0.05), (26.4, 4.8, 0.1), frame)
r.box((0, 2.6, z0 - 0.11), (26.0, 4.6, 0.04), glass)
for i in range(6):
    r.box((-13 + i * 5.2, 2.6, z0 - 0.14), (0.12, 4.6, 0.08), frame)
r.box((0, 0.2, z0 - 0.14), (26.0, 0.4, 0.1), frame)
r.box((0, 6.15, 1.5 - 1.0), (31.0, 0.3, 15.0), blue, bevel=0.04)
r.box((0, 5.98, z0 - 1.0), (30.6, 0.04, 1.8), cream)
for x in (-14.5, 14.5):
    r.cylinder((x, 3.0, z0 - 1.8), "y", 0.12, 6.0, frame, 10)
r.box((0, 7.4, z0 + 0.1), (14.0, 1.8, 0.3), blue, bevel=0.04)
r.box((0, 7.4, z0 - 0.08), (12.0, 0.4, 0.05), cream)
r.finish((0, 0, 0))

# The flags: a pole with a ball on top and the cloth, the windsock's striped sock.
flagblue = hw.material("FlagBlue", (0.1, 0.3, 0.75), roughness=0.7)
flagred = hw.material("FlagRed", (0.8, 0.12, 0.1), roughness=0.7)
flagwhite = hw.material("FlagWhite", (0.92, 0.92, 0.9), roughness=0.7)
pole = hw.material("FlagPole", (0.75, 0.76, 0.78), metallic=0.8, roughness=0.35)

f = hw.Part("BayFlag")
f.cylinder((0, 4.0, 0), "y", 0.075, 8.0, pole, 10)
f.box((0, 8.05, 0), (0.2, 0.1, 0.2), pole)
f.box((0, 7.3, 1.2), (0.05, 1.4, 2.2), flagblue)
f.box((0.04, 7.25, 1.2), (0.02, 0.5, 0.5), flagwhite)
f.finish((0, 0, 0))

k = hw.Part("Windsock")
k.cylinder((0, 3.0, 0), "y", 0.06, 6.0, pole, 10)
k.cylinder((0, 5.75, 0.15), "z", 0.04, 0.3, pole, 6)
for i in range(5):
    k.cylinder((0, 5.62 - i * 0.05, 0.3 + 0.2 + i * 0.4), "z", 0.3 - i * 0.03, 0.4, flagred if i % 2 == 0 else flagwhite, 12)
k.finish((0, 0, 0))

b = hw.Part("AirBaseFlag")
b.cylinder((0, 5.0, 0), "y", 0.09, 10.0, pole, 10)
b.box((0, 10.08, 0), (0.24, 0.16, 0.24), pole)
b.box((1.3, 9.0, 0), (2.6, 1.6, 0.05), flagblue)
b.box((1.3, 9.0, 0), (2.62, 0.5, 0.06), flagwhite)
b.finish((0, 0, 0))

# Level 6's petrol station about the scene objects that hold them, each on the ground: the shop
# (14 m by 4.2 m by 9 m, the glass front and door on +x, the red sign band 4 m up, the roof edge
# on top), the pump island (2.2 m by 0.2 m by 18 m along z), the price sign (a 9 m pylon, the
# board 7.5 m up with its two price panels facing -z) and the three oil drums (0.9 m across,
# 1.3 m high, 1.1 m apart along x).
conc = hw.material("StationConcrete", (0.66, 0.65, 0.62), roughness=0.85)
steel = hw.material("StationSteel", (0.5, 0.52, 0.55), metallic=0.7, roughness=0.4)
yellow = hw.material("StationPriceYellow", (1.0, 0.95, 0.3), roughness=0.4, emissive=(0.7, 0.66, 0.2))
plain = hw.material("StationPriceWhite", (1.0, 1.0, 1.0), roughness=0.4, emissive=(0.7, 0.7, 0.7))
drum = hw.material("StationDrum", (0.2, 0.4, 0.75), metallic=0.4, roughness=0.5)

sw, sh, sd = 14.0, 4.2, 9.0
s = hw.Part("StationShop")
s.box((0, sh / 2, 0), (sw, sh, sd), white)
s.box((0, 0.15, 0), (sw + 0.06, 0.3, sd + 0.06), conc)
s.box((sw / 2 + 0.02, 1.5, 0), (0.05, 2.4, 7.2), frame)
s.box((sw / 2 + 0.05, 1.5, 0), (0.03, 2.2, 7.0), glass)
for z in (-2.3, 1.0, 3.5):
    s.box((sw / 2 + 0.07, 1.5, z), (0.04, 2.2, 0.1), frame)
s.box((sw / 2 + 0.08, 1.2, -1.2), (0.04, 2.2, 0.08), frame)
s.box((sw / 2 + 0.08, 1.2, 0.9), (0.04, 2.2, 0.08), frame)
s.box((sw / 2 + 0.08, 2.33, -0.15), (0.04, 0.08, 2.1), frame)
s.box((sw / 2 + 0.09, 1.1, 0.5), (0.03, 0.08, 0.4), steel)
s.box((0, 4.0, 0), (sw + 0.2, 0.7, sd + 0.2), red, bevel=0.04)
s.box((sw / 2 + 0.11, 4.0, 0), (0.02, 0.25, 6.0), white)
s.box((0, sh + 0.05, 0), (sw + 0.3, 0.1, sd + 0.3), frame)
s.box((0, sh + 0.11, 0), (sw - 0.2, 0.02, sd - 0.2), deck)
s.finish((0, 0, 0))

i = hw.Part("PumpIsland")
i.box((0, 0.1, 0), (2.2, 0.2, 18.0), conc, bevel=0.04)
for z in (-9.0, 9.0):
    i.box((0, 0.11, z * 0.985), (2.24, 0.22, 0.3), red)
i.finish((0, 0, 0))

g = hw.Part("PriceSign")
g.box((0, 4.5, 0), (0.5, 9.0, 0.5), steel)
g.box((0, 0.2, 0), (0.9, 0.4, 0.9), conc)
g.box((0, 7.5, 0), (3.2, 3.2, 0.3), red, bevel=0.04)
g.box((0, 8.75, -0.16), (2.6, 0.35, 0.02), white)
g.box((0, 7.9, -0.17), (2.6, 0.7, 0.02), yellow)
g.box((0, 6.9, -0.17), (2.6, 0.7, 0.02), plain)
g.box((0, 9.15, 0), (3.3, 0.1, 0.4), frame)
g.finish((0, 0, 0))

o = hw.Part("OilDrums")
for x in (-1.1, 0.0, 1.1):
    o.cylinder((x, 0.65, 0), "y", 0.45, 1.3, drum, 14)
    for y in (0.05, 0.45, 0.85, 1.27):
        o.cylinder((x, y, 0), "y", 0.465, 0.05, steel, 14)
    o.cylinder((x + 0.2, 1.31, 0.1), "y", 0.06, 0.03, steel, 6)
o.finish((0, 0, 0))

# Level 5's flags before the showroom: a 6 m pole with a ball, the cloth along +x, yellow or red.
flagyellow = hw.material("FlagYellow", (1.0, 0.85, 0.1), roughness=0.7)
for name, cloth in (("ShowroomFlagYellow", flagyellow), ("ShowroomFlagRed", flagred)):
    q = hw.Part(name)
    q.cylinder((0, 3.0, 0), "y", 0.06, 6.0, pole, 10)
    q.box((0, 6.05, 0), (0.16, 0.1, 0.16), pole)
    q.box((0.7, 5.2, 0), (1.3, 0.9, 0.03), cloth)
    q.finish((0, 0, 0))

hw.export()
