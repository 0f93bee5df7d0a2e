# The airport's hangar and control tower, one node each. The hangar is drawn about its middle
# on the ground, as the scene's walls stand: the back wall at z = -20, the side walls at
# x = +-24.5, 16 m high, open to +z, under a barrel roof from 16 m up. The tower stands on its
# origin: a shaft 5 m across to 24 m, the glazed cab 9 m across above it. The apron's fuel tank
# stands on its origin.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_world  # noqa: E402

hw.reset()
clad = hw.material("HangarCladding", (0.62, 0.66, 0.7), metallic=0.4, roughness=0.5)
rib = hw.material("HangarRib", (0.45, 0.48, 0.52), metallic=0.5, roughness=0.5)
roof = hw.material("HangarRoof", (0.5, 0.52, 0.55), metallic=0.5, roughness=0.45)
blue = hw.material("HangarBlue", (0.08, 0.22, 0.5), roughness=0.5)
white = hw.material("TowerWhite", (0.9, 0.9, 0.88), roughness=0.5)
glass = hw.material("TowerGlass", (0.1, 0.2, 0.26), metallic=0.6, roughness=0.08)
dark = hw.material("TowerDark", (0.12, 0.12, 0.13), roughness=0.6)
red = hw.material("BeaconRed", (0.9, 0.1, 0.05), emissive=(0.9, 0.1, 0.05))
steel = hw.material("AirSteel", (0.55, 0.56, 0.58), metallic=0.7, roughness=0.4)

h = hw.Part("Hangar")
h.box((0, 8, -20), (50, 16, 1.0), clad)
for s in (-1, 1):
    h.box((s * 24.5, 8, 0), (1.0, 16, 40), clad)
    # A blue plinth and the upright ribs along the side walls.
    h.box((s * 24.52, 1.0, 0), (1.04, 2.0, 40.04), blue)
    for k in range(9):
        h.box((s * 25.05, 8, -18 + k * 4.5), (0.12, 16, 0.3), rib)
for k in range(11):
    h.box((-22.5 + k * 4.5, 8, -20.55), (0.3, 16, 0.12), rib)
h.box((0, 1.0, -20.52), (50.04, 2.0, 1.04), blue)
# The barrel roof: an arch rising 5 m over the span, 0.5 m thick, from the back to the front.
n = 14
outer, inner = [], []
for i in range(n + 1):
    t = -1 + 2 * i / n
    x = 25.6 * t
    y = 16 + 5 * (1 - t * t)
    outer.append((x, y + 0.5))
    inner.append((x, y))
h.extrude(outer + list(reversed(inner)), "z", -20.6, 41.2, roof)
# The front: a blue header across the opening and the arch's gable over it, the door tracks;
# the back wall's gable closes the arch behind.
h.box((0, 15.25, 20.2), (50, 1.5, 0.4), blue)
gable = [(x, y) for x, y in inner]
h.extrude(gable, "z", 19.9, 0.3, clad)
h.extrude(gable, "z", -20.5, 0.5, clad)
h.box((0, 0.02, 20.2), (48, 0.04, 0.3), steel)
h.finish((0, 0, 0))

t = hw.Part("ControlTower")
t.lathe((0, 0, 0), "y", [(0, 2.7), (1.0, 2.7), (1.0, 2.5), (22.5, 2.3)], white, 16)
# The gallery under the cab, the cab's glass leaning out, its roof and the mast with a beacon.
t.lathe((0, 0, 0), "y", [(22.5, 2.3), (22.5, 4.8), (24.0, 4.8), (24.0, 0)], dark, 16)
t.lathe((0, 0, 0), "y", [(24.0, 4.2), (27.4, 4.6), (28.0, 4.6)], glass, 16)
for i in range(8):
    a = 2 * math.pi * (i + 0.5) / 8
    t.box((math.cos(a) * 4.4, 26.0, math.sin(a) * 4.4), (0.18, 4.0, 0.18), dark)
t.lathe((0, 0, 0), "y", [(27.9, 4.9), (28.6, 4.9), (29.0, 3.0), (29.0, 0)], white, 16)
t.cylinder((0, 31.0, 0), "y", 0.08, 4.0, steel, 6)
t.box((0, 33.1, 0), (0.3, 0.3, 0.3), red)
for i in range(3):
    a = 2 * math.pi * i / 3
    t.box((math.cos(a) * 2.8, 29.3, math.sin(a) * 2.8), (0.8, 0.6, 0.5), dark)
t.finish((0, 0, 0))

# The apron's fuel tank, 10 m across and 8 m high, in the tank farms' colours.
shell = hw.material("TankShell", (0.92, 0.92, 0.9), roughness=0.85)
tank_roof = hw.material("TankRoof", (0.62, 0.63, 0.64), metallic=0.4, roughness=0.5)
band = hw.material("TankBand", (0.75, 0.1, 0.06), roughness=0.5)
hw_world.storage_tank("Tank10x8", 10.0, 8.0, shell, tank_roof, band, steel)
hw.export()
