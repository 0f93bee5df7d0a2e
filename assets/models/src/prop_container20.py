# The twenty-foot shipping container of the port level: corrugated steel walls between corner
# posts with their castings, white double doors with locking bars on -z, a lifting lug on the
# roof. Node Container20 is drawn about the load's origin, the middle of its floor, along z.
# Node Container40 is the orange forty-foot container the second mode's gantry crane carries
# (2.5 x 2.6 x 12.2 m): ribbed walls, eight cladding bands round it, doors on -z.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
blue = hw.material("ContainerBlue", (0.1, 0.32, 0.62), metallic=0.3, roughness=0.5)
dark = hw.material("ContainerFrame", (0.07, 0.24, 0.5), metallic=0.3, roughness=0.55)
white = hw.material("Doors", (0.9, 0.9, 0.9), metallic=0.2, roughness=0.5)
casting = hw.material("Casting", (0.15, 0.15, 0.16), metallic=0.5, roughness=0.6)
steel = hw.material("Bars", (0.7, 0.71, 0.73), metallic=0.8, roughness=0.35)

w, h, l = 2.44, 2.6, 6.06
c = hw.Part("Container20")
c.box((0, h / 2, 0), (w - 0.04, h - 0.04, l - 0.04), blue)
# Corrugation: ribs along both long walls and the front end.
n = 16
for i in range(n):
    z = -l / 2 + 0.3 + i * (l - 0.6) / (n - 1)
    for s in (-1, 1):
        c.box((s * (w / 2 - 0.01), h / 2, z), (0.05, h - 0.25, 0.12), blue)
for i in range(5):
    c.box((-0.9 + i * 0.45, h / 2, l / 2 - 0.01), (0.12, h - 0.25, 0.05), blue)
for x in (-w / 2 + 0.05, w / 2 - 0.05):
    for z in (-l / 2 + 0.05, l / 2 - 0.05):
        c.box((x, h / 2, z), (0.12, h, 0.12), dark)
        for y in (0.06, h - 0.06):
            c.box((x, y, z), (0.16, 0.12, 0.16), casting)
for y in (0.06, h - 0.06):
    for x in (-w / 2 + 0.05, w / 2 - 0.05):
        c.box((x, y, 0), (0.1, 0.1, l - 0.2), dark)
    for z in (-l / 2 + 0.05, l / 2 - 0.05):
        c.box((0, y, z), (w - 0.2, 0.1, 0.1), dark)
# The doors on -z with their locking bars.
c.box((0, h / 2, -l / 2 - 0.005), (w - 0.2, h - 0.24, 0.02), white)
c.box((0, h / 2, -l / 2 - 0.02), (0.02, h - 0.24, 0.01), casting)
for x in (-0.85, -0.35, 0.35, 0.85):
    c.cylinder((x, h / 2, -l / 2 - 0.05), "y", 0.025, h - 0.3, steel, 8)
    c.box((x + 0.06, h / 2 - 0.3, -l / 2 - 0.07), (0.14, 0.04, 0.03), steel)
c.box((0, 2.75, 0), (0.3, 0.3, 0.3), casting, bevel=0.03)
c.finish((0, 0, 0))

orange = hw.material("ContainerOrange", (0.86, 0.38, 0.09), metallic=0.3, roughness=0.5)
band = hw.material("ContainerBand", (0.7, 0.3, 0.07), metallic=0.3, roughness=0.55)
w, h, l = 2.5, 2.6, 12.2
c = hw.Part("Container40")
c.box((0, h / 2, 0), (w - 0.04, h - 0.04, l - 0.04), orange)
# Corrugation between the bands on both long walls and the front end.
n = 18
for i in range(n):
    z = -l / 2 + 0.4 + i * (l - 0.8) / (n - 1)
    for s in (-1, 1):
        c.box((s * (w / 2 - 0.01), h / 2, z), (0.05, h - 0.3, 0.1), orange)
for i in range(5):
    c.box((-0.9 + i * 0.45, h / 2, l / 2 - 0.01), (0.12, h - 0.3, 0.05), orange)
# The eight cladding bands round the walls and roof.
for i in range(8):
    c.box((0, h / 2, -5.5 + i * 1.57), (w + 0.06, h - 0.1, 0.12), band)
for x in (-w / 2 + 0.05, w / 2 - 0.05):
    for z in (-l / 2 + 0.05, l / 2 - 0.05):
        c.box((x, h / 2, z), (0.12, h, 0.12), band)
        for y in (0.06, h - 0.06):
            c.box((x, y, z), (0.16, 0.12, 0.16), casting)
for y in (0.06, h - 0.06):
    for x in (-w / 2 + 0.05, w / 2 - 0.05):
        c.box((x, y, 0), (0.1, 0.1, l - 0.2), band)
# The doors on -z with their locking bars.
c.box((0, h / 2, -l / 2 - 0.01), (w - 0.2, h - 0.2, 0.02), band)
c.box((0, h / 2, -l / 2 - 0.025), (0.02, h - 0.2, 0.01), casting)
for x in (-0.85, -0.35, 0.35, 0.85):
    c.cylinder((x, h / 2, -l / 2 - 0.05), "y", 0.025, h - 0.3, steel, 8)
    c.box((x + 0.06, h / 2 - 0.3, -l / 2 - 0.07), (0.14, 0.04, 0.03), steel)
c.finish((0, 0, 0))
hw.export()
