# The cargo airplane of the second mode's airport: a high-wing freighter with a round fuselage,
# a glazed nose, the upswept tail over its loading ramp, a T-tail, two engines with propellers
# under the wing, the main gear in blisters on the flanks. Nodes, in the airplane's frame (origin
# on the ground under the middle of the wing, nose along +z): PlaneBody (fuselage, nose, cockpit,
# tail, gear) and PlaneWing (about the wing's root, 7.15 m up) as they stand; PlaneEngine about
# a nacelle's middle, PlaneProp about a propeller's hub, CargoDoor about the ramp's middle (the
# level tilts it open about that point).
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_props as props  # noqa: E402
import hwmodel as hw  # noqa: E402

hw.reset()
white = hw.material("PlaneWhite", (0.88, 0.89, 0.91), metallic=0.3, roughness=0.35)
grey = hw.material("PlaneGrey", (0.55, 0.57, 0.6), metallic=0.5, roughness=0.4)
blue = hw.material("PlaneBlue", (0.12, 0.25, 0.6), metallic=0.3, roughness=0.35)
red = hw.material("PlaneRed", (0.8, 0.15, 0.1), roughness=0.4)
glass = hw.material("PlaneGlass", (0.08, 0.12, 0.16), metallic=0.2, roughness=0.05)
tyre = hw.material("Tyre", (0.04, 0.04, 0.04), roughness=0.9)
steel = hw.material("GearSteel", (0.3, 0.3, 0.32), metallic=0.8, roughness=0.3)
dark = hw.material("PropBlack", (0.06, 0.06, 0.06), roughness=0.5)
lamp_r = hw.material("NavRed", (0.9, 0.05, 0.05), roughness=0.2, emissive=(1.0, 0.05, 0.05))
lamp_g = hw.material("NavGreen", (0.05, 0.8, 0.1), roughness=0.2, emissive=(0.05, 1.0, 0.1))

y0 = 4.6
b = hw.Part("PlaneBody")
# One loft from the tail's tip to the nose: the tail rises over the loading ramp.
props.loft(b, [(-24.2, 6.5, 0.0), (-23.6, 6.45, 0.5), (-21.0, 6.0, 1.2), (-18.0, 5.4, 1.85), (-15.0, 4.85, 2.35),
               (-12.0, y0, 2.5), (16.0, y0, 2.5), (18.5, y0 - 0.05, 2.35), (20.5, y0 - 0.2, 1.9), (21.7, y0 - 0.4, 1.1),
               (22.2, y0 - 0.5, 0.0)], white, 18)
b.lathe((0, y0, 0), "z", [(-3.5, 2.53), (-0.5, 2.53)], blue, 18, smooth=False)
b.lathe((0, y0, 0), "z", [(12.0, 2.53), (15.5, 2.53)], blue, 18, smooth=False)
props.blob(b, (0, 5.75, 19.3), (2.6, 1.1, 2.6), glass, 10, 5)
b.box((0, 6.4, 0), (5.2, 1.6, 7.5), white, bevel=0.4)
for s in (-1, 1):
    b.box((s * 2.45, 4.8, 14.5), (0.05, 1.7, 0.9), grey)
# The tail: fin and the T of the stabiliser with its tip lamps.
b.extrude([(-17.0, 6.8), (-20.5, 6.8), (-23.5, 13.3), (-21.2, 13.3)], "x", -0.25, 0.5, white)
b.extrude([(-20.3, 11.0), (-21.4, 11.0), (-23.2, 13.3), (-22.2, 13.3)], "x", -0.26, 0.52, blue)
b.extrude([(-0.8, -18.6), (0.8, -18.6), (7.0, -21.3), (7.0, -22.4), (-7.0, -22.4), (-7.0, -21.3)], "y", 13.2, 0.35, white)
b.box((0, 13.6, -23.2), (0.25, 0.25, 0.25), lamp_r)
# Gear: the nose leg and the main gear's blisters on both flanks, two wheels each.
b.cylinder((0, 1.8, 15.0), "y", 0.12, 2.2, steel, 8)
for s in (-1, 1):
    b.cylinder((s * 0.3, 0.55, 15.0), "x", 0.55, 0.35, tyre, 12)
    b.hull([(-5.5, 0.9), (-0.5, 0.9), (0.5, 1.9), (0.5, 3.4), (-6.5, 3.4), (-6.5, 1.9)], s * 2.2, s * 3.1, white,
           bevel=0.25)
    for z in (-4.2, -1.8):
        b.cylinder((s * 2.7, 0.6, z), "x", 0.6, 0.45, tyre, 12)
b.finish((0, 0, 0))

w = hw.Part("PlaneWing")
outline = [(-23.0, -1.0), (-23.0, 2.5), (0.0, 3.5), (23.0, 2.5), (23.0, -1.0), (0.0, -3.5)]
w.extrude(outline, "y", 0.0, 0.5, white)
for s in (-1, 1):
    w.box((s * 23.05, 0.25, 0.75), (0.4, 0.55, 3.6), red)
    w.box((s * 23.3, 0.25, 2.3), (0.12, 0.12, 0.2), lamp_r if s < 0 else lamp_g)
    for k in range(3):
        x0 = 4.0 + k * 6.0
        w.box((s * (x0 + 2.5), -0.01, -1.2 + k * 0.3 - 0.0), (5.0, 0.04, 0.05), grey)
w.finish((0, 0, 0))

e = hw.Part("PlaneEngine")
e.lathe((0, 0, 0), "z", [(-2.9, 0.0), (-2.9, 0.35), (-1.6, 0.85), (1.6, 1.0), (2.25, 0.9), (2.25, 0.0)], grey, 14)
e.lathe((0, 0, 0), "z", [(2.25, 0.6), (2.95, 0.3), (3.2, 0.0)], dark, 10)
e.box((0, 0.95, -0.3), (0.35, 0.9, 3.4), white)
for s in (-1, 1):
    e.box((s * 0.7, -0.55, -2.2), (0.25, 0.25, 0.6), dark)
e.finish((0, 0, 0))

p = hw.Part("PlaneProp")
for k in range(4):
    a = k * math.pi / 2 + math.pi / 4
    props.bar(p, (0.15 * math.cos(a), 0.15 * math.sin(a), 0), (2.1 * math.cos(a), 2.1 * math.sin(a), 0), 0.3, dark,
              depth=0.08)
p.finish((0, 0, 0))

d = hw.Part("CargoDoor")
d.box((0, 0, 0), (3.6, 0.16, 5.0), grey)
for x in (-1.3, -0.45, 0.45, 1.3):
    d.box((x, 0.1, 0), (0.08, 0.05, 4.9), steel)
for s in (-1, 1):
    d.box((s * 1.75, 0.2, 0), (0.1, 0.3, 5.0), grey)
d.cylinder((0, 0, 2.45), "x", 0.12, 3.4, steel, 8)
d.finish((0, 0, 0))
hw.export()
