# The tanker the flatbed carries for the refinery: a polished barrel with dished ends on
# saddles, bands, a walkway with a folding rail, a ladder, the outlet valves and a hazard plate
# at the back, the manhole collar (TankShell); the filler lid hinged at its front edge
# (TankLid); and the filling hose that comes down from the gantry (TankHose). Each node is
# drawn about its own origin, where the rider's part stands.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
shell = hw.material("Barrel", (0.82, 0.83, 0.85), metallic=0.45, roughness=0.3)
band = hw.material("Band", (0.55, 0.56, 0.58), metallic=0.8, roughness=0.4)
frame = hw.material("Frame", (0.08, 0.08, 0.09), metallic=0.3, roughness=0.6)
grate = hw.material("Grate", (0.35, 0.36, 0.38), metallic=0.6, roughness=0.6)
lid_mat = hw.material("Lid", (0.3, 0.3, 0.32), metallic=0.7, roughness=0.4)
valve = hw.material("Valve", (0.85, 0.12, 0.08), roughness=0.45)
hazard = hw.material("Hazard", (0.95, 0.45, 0.05), roughness=0.5)
hose_mat = hw.material("Hose", (0.06, 0.06, 0.06), roughness=0.85)
brass = hw.material("Coupling", (0.7, 0.55, 0.25), metallic=0.9, roughness=0.3)

r, half = 1.15, 5.3
tank = hw.Part("TankShell")
# The barrel with its dished ends, and the bands round it.
prof = [(-half - 0.2, 0), (-half - 0.15, 0.6), (-half - 0.05, 1.0), (-half, r), (half, r), (half + 0.05, 1.0),
        (half + 0.15, 0.6), (half + 0.2, 0)]
tank.lathe((0, 0, 0), "z", prof, shell, 24)
for z in (-3.6, -1.2, 1.2, 3.6):
    tank.lathe((0, 0, z), "z", [(-0.05, 0), (-0.05, r + 0.03), (0.05, r + 0.03), (0.05, 0)], band, 24, smooth=False)
# Saddles down to the deck (its top 0.875 m under the tank's axis).
for z in (-4.2, -0.6, 3.0):
    tank.hull([(z + 0.2, -0.7), (z + 0.2, -0.875), (z - 0.2, -0.875), (z - 0.2, -0.7)], -1.0, 1.0, frame)
    for x in (-0.9, 0.9):
        tank.box((x, -0.75, z), (0.12, 0.25, 0.4), frame)
# The manhole collar under the filler lid (rider's CapBase: 0, 1.25, 2).
tank.cylinder((0, r + 0.0, 2.0), "y", 0.35, 0.36, band, 16)
tank.cylinder((0, r + 0.18, 2.0), "y", 0.38, 0.04, lid_mat, 16)
# The walkway along the top, its folding rail and a ladder at the back.
tank.box((0, r + 0.04, -1.0), (0.6, 0.04, 8.0), grate)
for z in (-4.8, -2.4, 0.0, 2.6):
    tank.box((-0.34, r + 0.45, z), (0.04, 0.8, 0.04), band)
tank.box((-0.34, r + 0.85, -1.1), (0.05, 0.05, 7.5), band)
for x in (-0.25, 0.25):
    tank.box((x, 0, -half - 0.35), (0.05, 2.4, 0.05), band)
for i in range(7):
    tank.box((0, -0.95 + i * 0.33, -half - 0.35), (0.5, 0.04, 0.04), band)
# Outlet valves and the hazard plate at the back, under the barrel.
for x in (-0.5, 0.5):
    tank.cylinder((x, -0.7, -half - 0.1), "z", 0.09, 0.5, valve, 10)
    tank.box((x, -0.55, -half - 0.3), (0.06, 0.2, 0.06), frame)
tank.box((0, 0.4, -half - 0.22), (0.5, 0.35, 0.03), hazard)
for x in (-r - 0.01, r + 0.01):
    tank.box((x, 0.0, 0.0), (0.02, 0.35, 0.5), hazard)
tank.finish((0, 0, 0))

lid = hw.Part("TankLid")
# The hinge at the lid's front edge, the lid behind it, its clamp and handle.
lid.cylinder((0, 0, -0.35), "y", 0.36, 0.08, lid_mat, 16)
lid.cylinder((0, 0.05, -0.35), "y", 0.22, 0.04, band, 14)
lid.cylinder((0, 0.0, 0.0), "x", 0.04, 0.3, frame, 8)
lid.box((0, 0.0, -0.05), (0.2, 0.05, 0.12), frame)
lid.box((0, 0.1, -0.68), (0.3, 0.04, 0.04), frame)
for x in (-0.13, 0.13):
    lid.box((x, 0.06, -0.68), (0.04, 0.08, 0.04), frame)
lid.finish((0, 0, 0))

hose = hw.Part("TankHose")
# A ribbed hose 3.5 m long, its coupling at the bottom where it meets the filler.
prof = [(-1.75, 0), (-1.75, 0.16), (-1.55, 0.16), (-1.5, 0.12)]
y = -1.5
while y < 1.7:
    prof += [(y + 0.06, 0.125), (y + 0.12, 0.11)]
    y += 0.12
prof += [(1.75, 0.11), (1.75, 0)]
hose.lathe((0, 0, 0), "y", prof[:-1] + [(1.75, 0)], hose_mat, 12)
hose.cylinder((0, -1.65, 0), "y", 0.17, 0.12, brass, 14)
hose.finish((0, 0, 0))
hw.export()
