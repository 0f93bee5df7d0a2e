# The low ramp trailer of the second mode: a low deck of tread plate with yellow edges on a
# ladder frame, the gooseneck that rides over the truck, six tyres with rims under mudguards,
# lamps (LowRampBody, about the trailer's origin); and the ramp at the back with its treads,
# hinged at its top edge and reaching back along -z (LowRampRamp).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
plate = hw.material("TreadPlate", (0.42, 0.44, 0.48), metallic=0.6, roughness=0.5)
frame = hw.material("Frame", (0.12, 0.12, 0.13), metallic=0.3, roughness=0.6)
yellow = hw.material("SafetyYellow", (0.95, 0.75, 0.1), roughness=0.45)
rubber = hw.material("Tyre", **hw.RUBBER)
rim = hw.material("Rim", (0.75, 0.76, 0.78), metallic=0.9, roughness=0.3)
tail = hw.material("TailLamp", (0.6, 0.02, 0.02), roughness=0.2, emissive=(0.9, 0.05, 0.03))
amber = hw.material("MarkerLamp", (0.9, 0.45, 0.05), roughness=0.2, emissive=(1.0, 0.5, 0.05))
ramp_mat = hw.material("RampPlate", (0.55, 0.57, 0.6), metallic=0.7, roughness=0.45)

body = hw.Part("LowRampBody")
# The low deck (its top at 1.0 m) and its yellow edges.
body.box((0, 0.85, -0.75), (2.4, 0.3, 10.5), plate, bevel=0.03)
for x in (-1.15, 1.15):
    body.box((x, 1.01, -0.75), (0.1, 0.03, 10.5), yellow)
    for z in (-5.0, -2.5, 0.0, 2.5):
        body.box((x * 1.045, 0.85, z), (0.03, 0.08, 0.12), amber)
# The gooseneck with its kingpin plate, stepped up over the truck.
body.hull([(6.0, 1.5), (6.0, 1.05), (4.5, 1.0), (4.1, 1.0), (4.5, 1.5)], -1.2, 1.2, plate, bevel=0.03)
body.box((0, 1.02, 5.3), (1.4, 0.06, 1.2), frame)
body.cylinder((0, 0.94, 5.4), "y", 0.06, 0.12, frame, 10)
for x in (-1.2, 1.2):
    body.box((x, 1.25, 6.0), (0.1, 0.15, 0.05), amber)
# The ladder frame and cross members under the deck.
for x in (-0.4, 0.4):
    body.box((x, 0.45, 0), (0.14, 0.4, 11), frame)
for z in (-5.0, -2.5, 0.0, 2.5, 4.6):
    body.box((0, 0.55, z), (2.2, 0.14, 0.12), frame)
# Six tyres beside the deck, with rims, under mudguards.
for z in (-3.5, -4.7, 3.8):
    for x in (-1.35, 1.35):
        body.lathe((x, 0.45, z), "x", [(-0.15, 0), (-0.15, 0.4), (-0.14, 0.45), (0.14, 0.45), (0.15, 0.4),
                                       (0.15, 0)], rubber, 14)
        s = 1 if x > 0 else -1
        body.cylinder((x + s * 0.14, 0.45, z), "x", 0.26, 0.04, rim, 12)
        body.cylinder((x + s * 0.17, 0.45, z), "x", 0.07, 0.04, frame, 8)
    body.box((0, 0.45, z), (2.4, 0.1, 0.1), frame)
for x in (-1.35, 1.35):
    body.box((x, 1.02, -4.1), (0.36, 0.04, 2.6), frame)
    body.box((x, 1.02, 3.8), (0.36, 0.04, 1.2), frame)
# Lamps at the back.
for x in (-0.9, 0.9):
    body.box((x, 0.85, -6.02), (0.3, 0.12, 0.04), tail)
body.finish((0, 0, 0))

ramp = hw.Part("LowRampRamp")
ramp.hull([(0, 0), (0, -0.1), (-4.5, -0.04), (-4.5, 0)], -1.1, 1.1, ramp_mat)
for z in (-0.5, -1.2, -1.9, -2.6, -3.3, -3.9):
    ramp.box((0, 0.01, z), (2.2, 0.03, 0.12), yellow)
for x in (-1.08, 1.08):
    ramp.box((x, 0.04, -2.25), (0.04, 0.08, 4.5), frame)
ramp.cylinder((0, -0.05, 0.0), "x", 0.05, 2.2, frame, 8)
ramp.finish((0, 0, 0))
hw.export()
