# The small cargo container of the docks level: corrugated steel walls between corner posts
# with their castings, a roof with a white band, and double doors with locking bars on +x.
# Its origin is the middle of its floor.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
blue = hw.material("ContainerBlue", (0.12, 0.34, 0.72), metallic=0.3, roughness=0.5)
dark = hw.material("ContainerFrame", (0.09, 0.26, 0.58), metallic=0.3, roughness=0.55)
white = hw.material("Band", (0.95, 0.95, 0.95), roughness=0.5)
casting = hw.material("Casting", (0.15, 0.15, 0.16), metallic=0.5, roughness=0.6)
steel = hw.material("Bars", (0.7, 0.71, 0.73), metallic=0.8, roughness=0.35)

s, h = 2.0, 1.6
c = hw.Part("Container")
c.box((0, h / 2, 0), (s - 0.04, h - 0.04, s - 0.04), blue)
# Corrugation: upright ribs on the three closed walls.
n = 9
for i in range(n):
    t = -s / 2 + 0.15 + i * (s - 0.3) / (n - 1)
    c.box((t, h / 2, s / 2 - 0.01), (0.08, h - 0.2, 0.04), blue)
    c.box((t, h / 2, -s / 2 + 0.01), (0.08, h - 0.2, 0.04), blue)
    c.box((-s / 2 + 0.01, h / 2, t), (0.04, h - 0.2, 0.08), blue)
# The frame: corner posts, top and bottom rails, castings at the eight corners.
for x in (-s / 2 + 0.04, s / 2 - 0.04):
    for z in (-s / 2 + 0.04, s / 2 - 0.04):
        c.box((x, h / 2, z), (0.1, h, 0.1), dark)
        for y in (0.05, h - 0.05):
            c.box((x, y, z), (0.14, 0.1, 0.14), casting)
for y in (0.05, h - 0.05):
    for x in (-s / 2 + 0.04, s / 2 - 0.04):
        c.box((x, y, 0), (0.08, 0.08, s - 0.2), dark)
    for z in (-s / 2 + 0.04, s / 2 - 0.04):
        c.box((0, y, z), (s - 0.2, 0.08, 0.08), dark)
c.box((0, h - 0.3, 0), (s + 0.02, 0.16, s + 0.02), white)
# Double doors on +x with their locking bars and handles.
c.box((s / 2 + 0.005, h / 2, 0), (0.02, h - 0.2, s - 0.2), dark)
c.box((s / 2 + 0.02, h / 2, 0), (0.01, h - 0.2, 0.02), casting)
for z in (-0.7, -0.3, 0.3, 0.7):
    c.cylinder((s / 2 + 0.05, h / 2, z), "y", 0.025, h - 0.25, steel, 8)
    c.box((s / 2 + 0.07, h / 2 - 0.2, z + 0.06), (0.03, 0.04, 0.14), steel)
c.finish((0, 0, 0))
hw.export()
