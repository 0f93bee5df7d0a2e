# The medical crate for the hospital: a white plywood box in a timber frame on a pallet, red
# crosses on both sides and the lid, stencilled bands, and the lifting lug on top. Node
# MedicalCrate is drawn about the load's origin, the ground under its middle.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
white = hw.material("CrateWhite", (0.92, 0.92, 0.9), roughness=0.7)
frame = hw.material("CrateFrame", (0.75, 0.74, 0.7), roughness=0.75)
red = hw.material("CrossRed", (0.8, 0.06, 0.06), roughness=0.5)
wood = hw.material("Pallet", (0.52, 0.38, 0.2), roughness=0.9)
steel = hw.material("LugSteel", (0.22, 0.22, 0.24), metallic=0.7, roughness=0.4)

c = hw.Part("MedicalCrate")
c.box((0, 0.87, 0), (2.1, 1.46, 3.1), white)
# The frame: edges of timber battens.
for x in (-1.05, 1.05):
    for y in (0.19, 1.55):
        c.box((x, y, 0), (0.1, 0.1, 3.2), frame)
    for z in (-1.55, 1.55, 0):
        c.box((x, 0.87, z), (0.1, 1.46, 0.1), frame)
for z in (-1.55, 1.55):
    for y in (0.19, 1.55):
        c.box((0, y, z), (2.2, 0.1, 0.1), frame)
    c.box((0, 0.87, z), (0.1, 1.46, 0.1), frame)
# Red crosses on both sides, both ends and the lid.
for s in (-1, 1):
    for zc in (-0.78, 0.78):
        c.box((s * 1.11, 0.87, zc), (0.02, 0.3, 0.9), red)
        c.box((s * 1.11, 0.87, zc), (0.02, 0.9, 0.3), red)
    c.box((0, 0.87, s * 1.61), (0.7, 0.22, 0.02), red)
    c.box((0, 0.87, s * 1.61), (0.22, 0.7, 0.02), red)
c.box((0, 1.61, 0), (0.9, 0.02, 0.3), red)
c.box((0, 1.61, 0), (0.3, 0.02, 0.9), red)
# The pallet: deck boards on three runners.
for k in range(5):
    c.box((-0.9 + k * 0.45, 0.12, 0), (0.3, 0.04, 3.3), wood)
for x in (-1.0, 0, 1.0):
    c.box((x, 0.05, 0), (0.2, 0.1, 3.3), wood)
c.box((0, 1.75, 0), (0.3, 0.3, 0.3), steel, bevel=0.03)
c.cylinder((0, 1.85, 0), "x", 0.1, 0.34, steel, 8)
c.finish((0, 0, 0))
hw.export()
