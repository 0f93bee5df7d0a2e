# The zoo's transport cage for the gorilla: a plank floor on skids, a green steel frame and roof,
# bars on three sides, a name plate, and the barred door on -x that the loading scene swings open.
# Node Cage is drawn about the cage's own origin (the middle of its floor's underside); node
# CageDoor about the door's hinge, its bars running along +z from there.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
wood = hw.material("Planks", (0.5, 0.34, 0.18), roughness=0.85)
frame = hw.material("CageGreen", (0.16, 0.38, 0.2), metallic=0.4, roughness=0.5)
bars = hw.material("Bars", (0.3, 0.32, 0.35), metallic=0.8, roughness=0.35)
plate = hw.material("Plate", (0.92, 0.82, 0.15), metallic=0.2, roughness=0.4)
dark = hw.material("Letters", (0.08, 0.08, 0.08), roughness=0.6)

c = hw.Part("Cage")
for k in range(7):
    c.box((-0.94 + k * 0.313, 0.12, 0), (0.29, 0.12, 3.2), wood, bevel=0.015)
for x in (-0.8, 0.8):
    c.box((x, 0.03, 0), (0.25, 0.06, 3.2), frame)
c.box((0, 2.35, 0), (2.35, 0.1, 3.35), frame, bevel=0.03)
c.box((0, 2.43, 0), (2.0, 0.06, 3.0), frame)
for x in (-1.05, 1.05):
    for z in (-1.55, 1.55):
        c.box((x, 1.2, z), (0.16, 2.4, 0.16), frame, bevel=0.02)
    c.box((x, 0.25, 0), (0.1, 0.12, 3.1), frame)
    c.box((x, 2.25, 0), (0.1, 0.12, 3.1), frame)
for z in (-1.55, 1.55):
    c.box((0, 0.25, z), (2.1, 0.12, 0.1), frame)
    c.box((0, 2.25, z), (2.1, 0.12, 0.1), frame)
for i in range(7):
    c.cylinder((1.05, 1.25, -1.3 + i * 0.4333), "y", 0.035, 2.0, bars, 6)
for i in range(5):
    for z in (-1.55, 1.55):
        c.cylinder((-0.8 + i * 0.4, 1.25, z), "y", 0.035, 2.0, bars, 6)
c.box((1.12, 2.0, 0), (0.04, 0.5, 1.2), plate, bevel=0.01)
for k in range(4):
    c.box((1.145, 2.0, -0.42 + k * 0.28), (0.01, 0.22, 0.16), dark)
c.finish((0, 0, 0))

d = hw.Part("CageDoor")
d.box((0, 2.25, 1.5), (0.1, 0.12, 3.0), frame)
d.box((0, 0.25, 1.5), (0.1, 0.12, 3.0), frame)
d.box((0, 1.25, 0.06), (0.1, 2.1, 0.1), frame)
d.box((0, 1.25, 2.94), (0.1, 2.1, 0.1), frame)
for i in range(7):
    d.cylinder((0, 1.25, 0.25 + i * 0.42), "y", 0.035, 2.0, bars, 6)
d.box((-0.08, 1.2, 2.9), (0.16, 0.3, 0.12), plate, bevel=0.02)
for y in (0.5, 2.0):
    d.cylinder((0, y, 0.0), "y", 0.06, 0.2, bars, 8)
d.finish((0, 0, 0))
hw.export()
