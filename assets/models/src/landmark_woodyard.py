# The second map's woodyard: the sawmill and the shed, one node each about their block's foot:
# - Sawmill (40 m along x, 9 m high, 20 m deep): a timber-clad hall on a concrete plinth under a
#   roof pitched along x from 9 m up, its log intake open on the front (+z) with the conveyor
#   running in, a dust cyclone on the roof and windows down the sides;
# - MetalShed (20 m by 6 m by 16 m): ribbed cladding under a low-pitched roof, a roller door
#   and a side door on the front (+z).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
planks = hw.material("SawmillPlanks", (0.5, 0.34, 0.18), roughness=0.85)
batten = hw.material("SawmillBatten", (0.36, 0.23, 0.12), roughness=0.85)
plinth = hw.material("SawmillPlinth", (0.5, 0.5, 0.48), roughness=0.9)
roof = hw.material("SawmillRoof", (0.3, 0.32, 0.35), metallic=0.5, roughness=0.5)
dark = hw.material("SawmillDark", (0.06, 0.05, 0.04), roughness=0.9)
window = hw.material("SawmillWindow", (0.12, 0.16, 0.2), metallic=0.4, roughness=0.1)
steel = hw.material("SawmillSteel", (0.5, 0.52, 0.55), metallic=0.7, roughness=0.4)
belt = hw.material("SawmillBelt", (0.08, 0.08, 0.08), roughness=0.7)
clad = hw.material("ShedCladdingGreen", (0.25, 0.42, 0.32), metallic=0.4, roughness=0.5)
rib = hw.material("ShedRibGreen", (0.2, 0.34, 0.26), metallic=0.4, roughness=0.5)
door = hw.material("ShedDoor", (0.7, 0.72, 0.74), metallic=0.5, roughness=0.45)

m = hw.Part("Sawmill")
m.box((0, 0.4, 0), (40.0, 0.8, 20.0), plinth)
m.box((0, 4.9, 0), (39.6, 8.2, 19.6), planks)
for k in range(11):
    x = -19.8 + k * 3.96
    m.box((x, 4.9, 9.82), (0.15, 8.2, 0.06), batten)
    m.box((x, 4.9, -9.82), (0.15, 8.2, 0.06), batten)
for k in range(6):
    z = -9.8 + k * 3.92
    m.box((19.82, 4.9, z), (0.06, 8.2, 0.15), batten)
    m.box((-19.82, 4.9, z), (0.06, 8.2, 0.15), batten)
# The gable roof, its ridge along x, and the gables' timber.
m.hull([(-10.6, 8.9), (10.6, 8.9), (10.6, 9.2), (0.0, 12.4), (-10.6, 9.2)], -20.5, 20.5, roof)
for s in (-1, 1):
    m.extrude([(-9.8, 9.0), (9.8, 9.0), (0.0, 12.0)], "x", s * 19.8 - (0.1 if s > 0 else 0.0), 0.1, planks)
    for k in range(6):
        x = -15.0 + k * 6.0
        m.box((x, 5.5, s * 9.86), (2.4, 1.2, 0.04), window)
# The log intake on the front, the conveyor running in from the yard (within the block).
m.box((-8.0, 3.2, 9.85), (6.0, 4.8, 0.05), dark)
m.box((-8.0, 5.7, 9.85), (6.4, 0.3, 0.1), batten)
m.box((-8.0, 1.6, 8.6), (2.0, 0.25, 2.6), belt)
for x in (-8.9, -7.1):
    m.box((x, 0.8, 8.6), (0.15, 1.6, 0.15), steel)
# A dust cyclone on the roof and its duct.
m.lathe((10.0, 0, -2.0), "y", [(11.0, 0.0), (11.0, 0.3), (12.6, 1.2), (14.2, 1.2), (14.2, 0.0)], steel, 10)
m.cylinder((10.0, 15.0, -2.0), "y", 0.3, 1.6, steel, 8)
m.box((10.0, 11.2, 2.0), (0.5, 0.5, 8.0), steel)
m.finish((0, 0, 0))

s = hw.Part("MetalShed")
s.box((0, 3.0, 0), (20.0, 6.0, 16.0), clad)
for k in range(11):
    x = -10.0 + k * 2.0
    s.box((x, 3.0, 8.02), (0.12, 6.0, 0.05), rib)
    s.box((x, 3.0, -8.02), (0.12, 6.0, 0.05), rib)
for k in range(1, 8):
    z = -8.0 + k * 2.0
    s.box((10.02, 3.0, z), (0.05, 6.0, 0.12), rib)
    s.box((-10.02, 3.0, z), (0.05, 6.0, 0.12), rib)
s.hull([(-8.5, 5.9), (8.5, 5.9), (8.5, 6.1), (0.0, 7.4), (-8.5, 6.1)], -10.4, 10.4, roof)
for sx in (-1, 1):
    s.extrude([(-8.0, 6.0), (8.0, 6.0), (0.0, 7.2)], "x", sx * 10.0 - (0.1 if sx > 0 else 0.0), 0.1, clad)
s.box((-2.0, 2.4, 8.06), (7.0, 4.8, 0.06), door)
for k in range(6):
    s.box((-2.0, 0.4 + k * 0.8, 8.1), (7.0, 0.03, 0.03), rib)
s.box((-2.0, 4.95, 8.15), (7.6, 0.3, 0.25), rib)
s.box((5.5, 1.05, 8.06), (1.0, 2.1, 0.06), door)
s.box((5.5, 2.5, 8.2), (1.4, 0.08, 0.4), rib)
s.finish((0, 0, 0))
hw.export()
