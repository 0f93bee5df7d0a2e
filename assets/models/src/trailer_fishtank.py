# The fish tank the flatbed carries to the aquarium: glass walls in a steel frame on a base
# skid, a rim with a walkway, a hatch and an aerator on top, a ladder at the back. Its origin is
# the tank's middle (the rider's place on the trailer); the water inside is the game's own.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
glass = hw.material("Glass", (0.55, 0.75, 0.85), metallic=0.1, roughness=0.05, alpha=0.35)
frame = hw.material("TankFrame", (0.1, 0.22, 0.36), metallic=0.5, roughness=0.4)
steel = hw.material("Steel", (0.6, 0.62, 0.65), metallic=0.8, roughness=0.35)
skid = hw.material("Skid", (0.08, 0.08, 0.09), metallic=0.3, roughness=0.6)
grate = hw.material("Grate", (0.35, 0.36, 0.38), metallic=0.6, roughness=0.6)
pump = hw.material("Pump", (0.85, 0.5, 0.08), roughness=0.45)

w, h, l = 2.3, 2.0, 8.0
bottom = -0.975
top = bottom + h
body = hw.Part("FishTankBody")
# The glass, a hair inside the frame so the posts cover its edges.
body.box((0, bottom + 0.2 + (h - 0.3) / 2, 0), (w - 0.1, h - 0.3, l - 0.1), glass)
# The base skid and the bottom frame.
body.box((0, bottom + 0.08, 0), (w, 0.16, l), skid)
body.box((0, bottom + 0.2, 0), (w + 0.04, 0.1, l + 0.04), frame, bevel=0.02)
# Corner posts, middle posts and the top rim.
for x in (-w / 2, w / 2):
    for z in (-l / 2, -l / 6, l / 6, l / 2):
        body.box((x, bottom + h / 2 + 0.05, z), (0.1, h - 0.1, 0.1), frame, bevel=0.015)
for z in (-l / 2, l / 2):
    body.box((0, bottom + h / 2 + 0.05, z), (0.1, h - 0.1, 0.1), frame, bevel=0.015)
body.box((0, top - 0.05, 0), (w + 0.06, 0.1, l + 0.06), frame, bevel=0.02)
for z in (-l / 6, l / 6):
    body.box((0, top - 0.05, z), (w, 0.08, 0.12), frame)
# A walkway grate down the middle of the lid, its handrail, and the hatch.
body.box((0, top + 0.02, -1.4), (0.7, 0.04, 4.6), grate)
for x in (-0.42, 0.42):
    for z in (-3.5, -1.4, 0.7):
        body.box((x, top + 0.5, z), (0.04, 1.0, 0.04), steel)
    body.box((x, top + 1.0, -1.4), (0.05, 0.05, 4.3), steel)
body.box((0, top + 0.05, 2.2), (1.0, 0.08, 1.2), steel, bevel=0.02)
body.cylinder((0.3, top + 0.12, 2.2), "x", 0.04, 0.3, skid, 8)
# The aerator: a pump drum and its pipe down into the water.
body.lathe((0.7, top, 3.3), "y", [(0, 0), (0, 0.25), (0.45, 0.25), (0.5, 0.18), (0.5, 0)], pump, 14)
body.cylinder((0.7, top + 0.55, 3.3), "y", 0.05, 0.15, steel, 8)
body.box((0.7, top + 0.2, 2.85), (0.06, 0.06, 0.6), steel)
# A ladder up the back face.
for x in (-0.3, 0.3):
    body.box((x, bottom + h / 2 + 0.3, -l / 2 - 0.18), (0.05, h + 0.5, 0.05), steel)
for i in range(6):
    body.box((0, bottom + 0.45 + i * 0.33, -l / 2 - 0.18), (0.6, 0.04, 0.04), steel)
for x in (-0.3, 0.3):
    for y in (bottom + 0.5, top - 0.2):
        body.box((x, y, -l / 2 - 0.1), (0.04, 0.04, 0.16), steel)
body.finish((0, 0, 0))
hw.export()
