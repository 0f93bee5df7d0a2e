# The army helicopter: an olive fuselage with its glazed nose, the engine cowling and rotor mast,
# a tapering tail boom with fin and stabiliser, white stars on the flanks, a sliding door, skids on
# struts. Three nodes, as the level's flight clip spins the rotors: Helicopter about the
# machine's origin (the skids' underside), HeliMainRotor about the rotor head, HeliTailRotor about
# the tail rotor's hub, its blades turning in the plane of y and z.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_props as props  # noqa: E402
import hwmodel as hw  # noqa: E402

hw.reset()
olive = hw.material("Olive", (0.2, 0.24, 0.11), roughness=0.7)
olive_dark = hw.material("OliveDark", (0.13, 0.16, 0.08), roughness=0.75)
glass = hw.material("HeliGlass", (0.12, 0.2, 0.25), roughness=0.05, alpha=0.6)
steel = hw.material("HeliSteel", (0.15, 0.15, 0.16), metallic=0.7, roughness=0.4)
white = hw.material("Star", (0.92, 0.92, 0.88), roughness=0.5)
lamp = hw.material("NavLamp", (0.9, 0.1, 0.05), roughness=0.3, emissive=(1.0, 0.1, 0.05))

h = hw.Part("Helicopter")
props.blob(h, (0, 1.9, 2.2), (2.3, 2.2, 5.4), olive, 14, 9)
props.blob(h, (0, 2.15, 4.25), (1.95, 1.55, 2.2), glass, 12, 7)
h.box((0, 3.05, 1.8), (1.3, 0.7, 2.6), olive_dark, bevel=0.12)
for s in (-1, 1):
    h.cylinder((s * 0.45, 3.05, 0.45), "z", 0.22, 0.2, steel, 8)
h.cylinder((0, 3.4, 2.3), "y", 0.11, 0.6, steel, 8)
h.box((0, 2.4, -4.6), (2.0, 0.06, 0.55), olive, bevel=0.02)
h.lathe((0, 2.4, 0), "z", [(0.0, 0.45), (-2.0, 0.3), (-5.6, 0.18), (-5.6, 0)], olive, 10)
h.extrude([(-4.9, 2.4), (-5.6, 2.4), (-5.9, 3.9), (-5.5, 3.9)], "x", -0.05, 0.1, olive)
h.box((0, 3.92, -5.75), (0.12, 0.12, 0.12), lamp)
# The stars on both flanks.
star = []
for i in range(10):
    a = math.pi / 2 + i * math.pi / 5
    r = 0.3 if i % 2 == 0 else 0.12
    star.append((1.6 + r * math.cos(a), 1.9 + r * math.sin(a)))
for s in (-1, 1):
    h.extrude(star, "x", s * 1.13 - 0.01, 0.02, white)
    h.box((s * 1.12, 1.7, 3.0), (0.04, 1.0, 1.1), olive_dark)
    h.box((s * 1.14, 1.7, 2.6), (0.03, 0.06, 0.2), steel)
# Skids on struts, their fronts turned up.
for s in (-1, 1):
    h.cylinder((s * 1.05, 0.06, 2.2), "z", 0.06, 3.9, steel, 8)
    props.bar(h, (s * 1.05, 0.06, 4.15), (s * 1.05, 0.3, 4.55), 0.1, steel)
    for z in (1.4, 3.6):
        props.bar(h, (s * 1.05, 0.06, z), (s * 0.75, 1.05, z), 0.08, steel)
h.finish((0, 0, 0))

r = hw.Part("HeliMainRotor")
r.cylinder((0, 0, 0), "y", 0.25, 0.3, steel, 10)
for ang in range(4):
    a = ang * math.pi / 2
    dx, dz = math.cos(a), math.sin(a)
    props.bar(r, (dx * 0.2, 0.1, dz * 0.2), (dx * 5.25, 0.1, dz * 5.25), 0.35, steel, depth=0.06)
r.finish((0, 0, 0))

t = hw.Part("HeliTailRotor")
t.cylinder((0, 0, 0), "x", 0.12, 0.15, steel, 8)
for ang in range(4):
    a = ang * math.pi / 2
    props.bar(t, (0, math.cos(a) * 0.1, math.sin(a) * 0.1), (0, math.cos(a) * 0.85, math.sin(a) * 0.85), 0.2, steel,
              depth=0.05)
t.finish((0, 0, 0))
hw.export()
