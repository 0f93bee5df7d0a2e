# The fire-water trailer: a red water tank with white bands on saddles, equipment lockers along
# both sides, a pump housing and a hose reel at the front, the monitor's turret on the right and
# a ladder at the back (FireTankBody, about the tank's middle); and the monitor's pipe with its
# nozzle, drawn up +y from its swivel (FireMonitor), which the game turns towards the fire.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
red = hw.material("FireRed", (0.75, 0.06, 0.04), metallic=0.2, roughness=0.35)
white = hw.material("Stripe", (0.92, 0.92, 0.9), roughness=0.4)
frame = hw.material("Frame", (0.08, 0.08, 0.09), metallic=0.3, roughness=0.6)
alu = hw.material("Locker", (0.72, 0.73, 0.75), metallic=0.7, roughness=0.35)
chrome = hw.material("Chrome", (0.85, 0.86, 0.88), metallic=1.0, roughness=0.15)
brass = hw.material("Brass", (0.75, 0.58, 0.25), metallic=0.9, roughness=0.3)
hose = hw.material("Hose", (0.85, 0.83, 0.78), roughness=0.8)
amber = hw.material("Beacon", (1.0, 0.45, 0.05), roughness=0.2, emissive=(1.0, 0.4, 0.05))

r, half = 1.05, 4.2
floor = -0.975  # the flatbed's deck under the tank's middle
body = hw.Part("FireTankBody")
prof = [(-half - 0.25, 0), (-half - 0.2, 0.55), (-half - 0.08, 0.92), (-half, r), (half, r), (half + 0.08, 0.92),
        (half + 0.2, 0.55), (half + 0.25, 0)]
body.lathe((0, 0.05, 0), "z", prof, red, 24)
for z in (-2.6, 0.0, 2.6):
    body.lathe((0, 0.05, z), "z", [(-0.12, 0), (-0.12, r + 0.02), (0.12, r + 0.02), (0.12, 0)], white, 24,
               smooth=False)
for z in (-3.2, 0.0, 3.2):
    body.hull([(z + 0.2, -0.75), (z + 0.2, floor), (z - 0.2, floor), (z - 0.2, -0.75)], -0.9, 0.9, frame)
# Lockers along both sides, with their handles.
for x in (-1.12, 1.12):
    body.box((x, -0.55, -0.5), (0.28, 0.8, 6.0), alu, bevel=0.03)
    for z in (-2.5, -0.5, 1.5):
        body.box((x * 1.13, -0.5, z), (0.02, 0.05, 0.4), chrome)
        body.box((x * 1.005, -0.55, z + 0.95), (0.02, 0.74, 0.02), frame)
# The pump housing and the hose reel at the front.
body.box((0, -0.35, half + 0.55), (2.1, 1.25, 0.7), red, bevel=0.04)
for x in (-0.6, 0.6):
    body.cylinder((x, -0.35, half + 0.91), "z", 0.12, 0.04, chrome, 12)
body.lathe((0, 0.55, half + 0.55), "x", [(-0.55, 0), (-0.55, 0.42), (-0.45, 0.42), (-0.45, 0.3), (0.45, 0.3),
                                         (0.45, 0.42), (0.55, 0.42), (0.55, 0)], hose, 18, smooth=False)
body.cylinder((0, 0.55, half + 0.55), "x", 0.06, 1.3, chrome, 8)
# The monitor's turret under its pipe (the rider's Water_Pipe: 1.1, 1.1, 4.5 from here).
body.cylinder((1.1, 0.7, 4.5), "y", 0.16, 0.8, chrome, 12)
body.box((1.1, 0.3, 4.5), (0.5, 0.08, 0.5), frame)
# Beacons and a ladder at the back.
for x in (-0.8, 0.8):
    body.lathe((x, r, -half), "y", [(0, 0), (0, 0.09), (0.14, 0.07), (0.16, 0)], amber, 10)
for x in (-0.22, 0.22):
    body.box((x, -0.05, -half - 0.4), (0.05, 1.9, 0.05), chrome)
for i in range(6):
    body.box((0, -0.8 + i * 0.3, -half - 0.4), (0.44, 0.04, 0.04), chrome)
body.finish((0, 0, 0))

pipe = hw.Part("FireMonitor")
pipe.cylinder((0, 0.08, 0), "y", 0.15, 0.16, brass, 12)
pipe.cylinder((0, 1.1, 0), "y", 0.09, 1.9, chrome, 12)
pipe.lathe((0, 2.05, 0), "y", [(0, 0.11), (0.1, 0.11), (0.45, 0.06), (0.45, 0)], brass, 12)
pipe.box((0.14, 0.6, 0), (0.2, 0.05, 0.05), frame)
pipe.finish((0, 0, 0))
hw.export()
