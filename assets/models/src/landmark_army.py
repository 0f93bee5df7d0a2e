# What stands about the army camps besides the tents and towers, one node each:
# - ArmyLorry about the lorry's foot (its blocks: the chassis 2.3 m wide and 8.5 m long from
#   0.3 m up to 0.9 m, the cab 2.5 m by 2.4 m by 2.2 m on it at z = 1.9 to 4.1, the bed 2.5 m by
#   2.8 m by 6.5 m at z = -4.75 to 1.75): a cab-over lorry on three axles with a canvas tilt
#   over its bed;
# - SupplyCrate2 and SupplyCrate4 about the foot of a 2 m supply block and of a stack of two:
#   olive crates with their lids, bands, stencilled marks and rope handles;
# - FuelDrum, 0.9 m across and 1.2 m high, standing on its origin.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
olive = hw.material("ArmyOlive", (0.36, 0.4, 0.23), metallic=0.2, roughness=0.7)
olive_dark = hw.material("ArmyOliveDark", (0.25, 0.28, 0.16), metallic=0.2, roughness=0.75)
canvas = hw.material("ArmyCanvas", (0.42, 0.43, 0.28), roughness=0.95)
frame = hw.material("ArmyFrame", (0.05, 0.05, 0.05), metallic=0.4, roughness=0.6)
glass = hw.material("ArmyGlass", (0.1, 0.13, 0.15), metallic=0.5, roughness=0.08)
tyre = hw.material("ArmyTyre", (0.04, 0.04, 0.04), roughness=0.9)
lamp = hw.material("ArmyLamp", (0.9, 0.9, 0.8), roughness=0.2, emissive=(0.5, 0.5, 0.4))
stencil = hw.material("ArmyStencil", (0.85, 0.8, 0.55), roughness=0.7)
steel = hw.material("ArmySteel", (0.4, 0.41, 0.42), metallic=0.7, roughness=0.45)

t = hw.Part("ArmyLorry")
# Chassis rails and the wheels: one axle under the cab, two under the bed.
for x in (-0.5, 0.5):
    t.box((x, 0.75, 0), (0.16, 0.3, 8.5), frame)
for z in (3.0, -2.2, -3.6):
    for s in (-1, 1):
        t.cylinder((s * 1.0, 0.52, z), "x", 0.52, 0.42, tyre, 8)
        t.cylinder((s * 1.21, 0.52, z), "x", 0.28, 0.02, olive_dark, 6)
# The cab: its shell, windscreen, side windows, grille, lamps and bumper, mudguards over the
# front wheels.
t.box((0, 2.0, 3.0), (2.5, 2.0, 2.2), olive, bevel=0.06)
t.box((0, 1.02, 3.05), (2.4, 0.24, 2.1), olive_dark)
t.box((0, 2.45, 4.11), (2.2, 0.8, 0.04), glass)
for s in (-1, 1):
    t.box((s * 1.26, 2.45, 3.2), (0.03, 0.7, 1.1), glass)
    t.box((s * 0.95, 1.35, 4.12), (0.28, 0.2, 0.05), lamp)
    t.box((s * 1.0, 1.1, 3.0), (0.5, 0.06, 1.3), olive_dark)
t.box((0, 1.55, 4.12), (1.4, 0.5, 0.05), olive_dark)
t.box((0, 1.55, 4.14), (1.3, 0.36, 0.02), frame)
t.box((0, 0.85, 4.2), (2.5, 0.25, 0.15), frame)
t.box((0, 3.05, 2.95), (2.3, 0.1, 2.0), olive_dark)
# The bed: a dropside body, the tilt over hoops and the tail lamps.
t.box((0, 0.96, -1.5), (2.5, 0.12, 6.5), olive_dark)
for s in (-1, 1):
    t.box((s * 1.22, 1.35, -1.5), (0.06, 0.7, 6.5), olive)
    t.box((s * 1.0, 0.85, -0.1), (0.5, 0.5, 1.0), olive_dark)
t.box((0, 1.35, -4.72), (2.5, 0.7, 0.06), olive)
t.box((0, 1.35, 1.72), (2.5, 0.7, 0.06), olive)
arch = [(-1.22, 1.7), (-1.22, 2.9), (-0.9, 3.3), (0.0, 3.42), (0.9, 3.3), (1.22, 2.9), (1.22, 1.7)]
t.extrude(arch + [(x * 0.96, y - 0.02 if y > 1.8 else y) for x, y in reversed(arch)], "z", -4.7, 6.4, canvas)
t.extrude(arch, "z", 1.6, 0.1, canvas)
for k in range(3):
    z = -4.0 + k * 2.5
    t.extrude([(x * 1.01, y + 0.01) for x, y in arch] + [(x * 0.99, y - 0.01) for x, y in reversed(arch)], "z",
              z, 0.06, olive_dark)
for s in (-1, 1):
    t.box((s * 0.9, 1.15, -4.78), (0.25, 0.15, 0.05), hw.material("ArmyTail", (0.6, 0.03, 0.02), roughness=0.3,
                                                                   emissive=(0.4, 0.02, 0.01)))
t.finish((0, 0, 0))


def crate(part, y):
    """A 2 m supply crate standing at height y: body, lid, two bands, a stencilled bar on two
    faces and rope handles at the ends."""
    part.box((0, y + 0.95, 0), (1.96, 1.9, 1.96), olive)
    part.box((0, y + 1.94, 0), (2.0, 0.08, 2.0), olive_dark)
    for x in (-0.6, 0.6):
        part.box((x, y + 0.95, 0), (0.12, 1.92, 2.0), olive_dark)
    for s in (-1, 1):
        part.box((0, y + 1.3, s * 0.99), (0.7, 0.18, 0.02), stencil)
        part.box((0, y + 1.0, s * 0.99), (0.3, 0.08, 0.02), stencil)
        part.box((s * 1.0, y + 1.4, 0), (0.05, 0.06, 0.5), hw.material("ArmyRope", (0.6, 0.52, 0.35), roughness=0.9))


c2 = hw.Part("SupplyCrate2")
crate(c2, 0.0)
c2.finish((0, 0, 0))
c4 = hw.Part("SupplyCrate4")
crate(c4, 0.0)
crate(c4, 2.0)
c4.finish((0, 0, 0))

d = hw.Part("FuelDrum")
d.lathe((0, 0, 0), "y", [(0.0, 0.0), (0.0, 0.43), (0.03, 0.45), (1.17, 0.45), (1.2, 0.43), (1.2, 0.0)], olive, 12)
for y in (0.4, 0.8):
    d.lathe((0, 0, 0), "y", [(y - 0.03, 0.46), (y + 0.03, 0.46)], olive_dark, 12)
d.cylinder((0.22, 1.21, 0.1), "y", 0.06, 0.03, steel, 6)
d.finish((0, 0, 0))

# ---- the second level's army bay ---------------------------------------------------------------
# ArmyJeep about its foot (the body block 1.9 m by 0.9 m by 4.2 m from 0.45 m up, the top 1.8 m
# by 0.7 m by 2.2 m on it behind the screen, a spare wheel on the back); CamoNet about the
# shelter's middle on the ground (four posts 12 m by 36 m apart, the net 13 m by 37 m at 4.2 m);
# GuardHut about its foot (3 m square, 2.6 m high under a roof 3.6 m square, a window on +x);
# the bay's huts, BayHut, about their foot (5 m by 7 m, 2.8 m high), their roofs curved.
j = hw.Part("ArmyJeep")
for z in (1.35, -1.35):
    for s in (-1, 1):
        j.cylinder((s * 0.82, 0.42, z), "x", 0.42, 0.3, tyre, 8)
        j.cylinder((s * 0.98, 0.42, z), "x", 0.22, 0.02, olive_dark, 6)
j.box((0, 0.85, 0), (1.9, 0.8, 4.2), olive, bevel=0.05)
j.box((0, 1.0, 1.75), (1.7, 0.5, 0.7), olive_dark)
for s in (-1, 1):
    j.box((s * 0.85, 0.86, 1.35), (0.3, 0.06, 1.1), olive_dark)
    j.box((s * 0.85, 0.86, -1.35), (0.3, 0.06, 1.1), olive_dark)
    j.box((s * 0.6, 1.0, 2.11), (0.22, 0.16, 0.03), lamp)
j.box((0, 0.85, 2.12), (0.9, 0.35, 0.03), frame)
j.box((0, 0.5, 2.2), (1.95, 0.15, 0.15), frame)
j.box((0, 1.65, 0.69), (1.7, 0.6, 0.05), glass)
j.box((0, 1.97, 0.69), (1.72, 0.06, 0.08), olive_dark)
j.box((0, 1.7, -0.5), (1.84, 0.72, 2.2), canvas, bevel=0.05)
j.cylinder((0, 0.9, -2.25), "z", 0.4, 0.25, tyre, 8)
j.finish((0, 0, 0))

n = hw.Part("CamoNet")
for x in (-6, 6):
    for z in (-18, 18):
        n.box((x, 2.1, z), (0.2, 4.2, 0.2), frame)
    n.box((x, 4.1, 0), (0.15, 0.15, 36.0), frame)
# The net sags between the posts and drapes over the sides; its patches in two greens.
net = hw.material("CamoNetGreen", (0.3, 0.36, 0.18), roughness=0.95)
net_dark = hw.material("CamoNetDark", (0.2, 0.24, 0.12), roughness=0.95)
drape = [(-6.6, 3.2), (-6.2, 4.25), (-3.0, 4.0), (0.0, 3.9), (3.0, 4.0), (6.2, 4.25), (6.6, 3.2)]
n.extrude(drape + [(x, y + 0.06) for x, y in reversed(drape)], "z", -18.5, 37.0, net)
for k in range(6):
    x, z = (-3.5 if k % 2 else 2.5), -15.0 + k * 6.0
    n.box((x, 4.02, z), (3.0, 0.04, 4.0), net_dark)
n.finish((0, 0, 0))

g = hw.Part("GuardHut")
g.box((0, 1.3, 0), (3.0, 2.6, 3.0), olive, bevel=0.03)
g.box((0, 2.72, 0), (3.6, 0.25, 3.6), olive_dark)
g.box((1.52, 1.7, 0), (0.05, 0.8, 1.6), glass)
g.box((0, 1.1, -1.52), (0.9, 2.0, 0.05), olive_dark)
g.box((0, 1.7, 1.52), (1.6, 0.6, 0.05), glass)
g.finish((0, 0, 0))

h = hw.Part("BayHut")
arc = [(2.5 * math.cos(math.pi * i / 8), 1.6 + 1.2 * math.sin(math.pi * i / 8)) for i in range(9)]
h.extrude([(2.5, 0.0)] + arc + [(-2.5, 0.0)], "z", -3.5, 7.0, olive)
for z in (-3.0, -1.0, 1.0, 3.0):
    h.extrude([(x * 1.01, y + 0.02) for x, y in arc] + [(x * 0.99, y - 0.02) for x, y in reversed(arc)], "z", z,
              0.08, olive_dark)
h.box((0, 1.0, 3.52), (1.2, 2.0, 0.05), olive_dark)
for s in (-1, 1):
    h.box((s * 1.5, 1.6, 3.52), (0.8, 0.6, 0.05), glass)
h.finish((0, 0, 0))
hw.export()
