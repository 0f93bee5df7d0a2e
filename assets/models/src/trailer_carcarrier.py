# The car carrier: a lower deck on a ladder chassis with its own axles, four lifting posts with
# rams, a headboard, a sliding ramp with grip bars and an upper deck that the posts raise. Three
# nodes, one per moving part, each placed by the game: CarrierBase (the holder's origin is the
# lower deck's middle), CarrierRamp (hinged at its top edge, reaching back along -z) and
# CarrierDeck (the upper deck's middle).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
steel = hw.material("Steel", (0.55, 0.57, 0.6), metallic=0.7, roughness=0.4)
plate = hw.material("TreadPlate", (0.62, 0.64, 0.68), metallic=0.8, roughness=0.5)
frame = hw.material("Frame", (0.08, 0.08, 0.09), metallic=0.3, roughness=0.6)
yellow = hw.material("SafetyYellow", (0.95, 0.7, 0.1), roughness=0.45)
grip = hw.material("Grip", (0.25, 0.26, 0.3), metallic=0.4, roughness=0.7)
chrome = hw.material("Ram", (0.8, 0.82, 0.85), metallic=1.0, roughness=0.15)
rubber = hw.material("Tyre", **hw.RUBBER)
rim = hw.material("Rim", (0.75, 0.76, 0.78), metallic=0.9, roughness=0.3)
tail = hw.material("TailLamp", (0.6, 0.02, 0.02), roughness=0.2, emissive=(0.9, 0.05, 0.03))
amber = hw.material("MarkerLamp", (0.9, 0.45, 0.05), roughness=0.2, emissive=(1.0, 0.5, 0.05))

ground = -1.4
base = hw.Part("CarrierBase")
# The lower deck: two wheel tracks of tread plate between yellow rails, a grate between them.
for x in (-0.75, 0.75):
    base.box((x, 0.0, 0), (0.9, 0.2, 14), plate, bevel=0.015)
base.box((0, -0.02, 0), (0.6, 0.12, 14), grip)
for x in (-1.3, 1.3):
    base.box((x, 0.25, 0), (0.08, 0.12, 14), yellow, bevel=0.01)
    for z in (-6.0, -2.0, 2.0, 6.0):
        base.box((x, 0.12, z), (0.06, 0.16, 0.06), yellow)
# A ladder chassis under it, with cross members.
for x in (-0.55, 0.55):
    base.hull([(7.0, -0.1), (7.0, -0.45), (-6.8, -0.45), (-6.8, -0.1)], x - 0.08, x + 0.08, frame)
for z in (6.0, 3.5, 1.0, -1.5, -3.5, -6.0):
    base.box((0, -0.25, z), (1.9, 0.14, 0.12), frame)
# The headboard at the front, and the four posts with the rams that raise the upper deck.
base.box((0, 1.1, 6.95), (2.6, 2.0, 0.08), steel, bevel=0.02)
for y in (0.5, 1.1, 1.7):
    base.box((0, y, 6.9), (2.5, 0.08, 0.06), frame)
for z in (6.3, -0.3):
    for x in (-1.32, 1.32):
        base.box((x, 1.15, z), (0.14, 2.1, 0.14), grip, bevel=0.02)
        base.cylinder((x * 0.93, 0.7, z), "y", 0.05, 1.2, chrome, 8)
        base.cylinder((x * 0.93, 0.25, z), "y", 0.08, 0.3, frame, 8)
    base.box((0, 2.22, z), (2.78, 0.1, 0.12), grip)
# Running gear: two axles under mudguards, tyres that stay where they are.
for z in (-4.4, -5.6):
    for x in (-0.95, 0.95):
        base.lathe((x, ground + 0.5, z), "x", [(-0.16, 0), (-0.16, 0.45), (-0.15, 0.5), (0.15, 0.5), (0.16, 0.45),
                                               (0.16, 0)], rubber, 14, smooth=True)
        base.cylinder((x * 1.1, ground + 0.5, z), "x", 0.28, 0.04, rim, 12)
    base.box((0, ground + 0.5, z), (1.7, 0.1, 0.1), frame)
for x in (-0.95, 0.95):
    base.box((x, -0.15, -5.0), (0.4, 0.05, 2.6), frame)
    base.box((x, -0.45, -5.0), (0.1, 0.3, 2.2), frame)
# Lamps at the back.
for x in (-1.0, 1.0):
    base.box((x, -0.2, -7.0), (0.3, 0.12, 0.05), tail)
    base.box((x * 1.3, 0.25, -6.96), (0.06, 0.06, 0.06), amber)
base.finish((0, 0, 0))

ramp = hw.Part("CarrierRamp")
# Two tread-plate tracks with grip bars across them, hinged at their top edge.
for x in (-0.72, 0.72):
    ramp.hull([(0, 0), (0, -0.12), (-4.6, -0.06), (-4.6, 0)], x - 0.48, x + 0.48, plate)
    for i in range(10):
        z = -0.3 - i * 0.45
        ramp.box((x, 0.015, z), (0.92, 0.03, 0.06), grip)
    ramp.box((x - 0.45, 0.05, -2.3), (0.04, 0.1, 4.6), yellow)
    ramp.box((x + 0.45, 0.05, -2.3), (0.04, 0.1, 4.6), yellow)
ramp.box((0, -0.07, -0.2), (0.5, 0.1, 0.3), frame)
ramp.cylinder((0, -0.05, 0.0), "x", 0.05, 2.3, steel, 8)
ramp.finish((0, 0, 0))

deck = hw.Part("CarrierDeck")
# The upper deck: a grate on a frame, yellow edges and a chock at each end.
deck.box((0, 0, 0), (2.5, 0.06, 6.5), plate)
for x in (-0.75, 0.75):
    deck.box((x, -0.08, 0), (0.12, 0.12, 6.5), frame)
for z in (-3.0, -1.0, 1.0, 3.0):
    deck.box((0, -0.08, z), (2.3, 0.1, 0.1), frame)
for x in (-1.22, 1.22):
    deck.box((x, 0.12, 0), (0.06, 0.2, 6.5), yellow, bevel=0.01)
for x in (-0.75, 0.75):
    deck.box((x, 0.07, 2.9), (0.5, 0.08, 0.15), grip, bevel=0.02)
    deck.box((x, 0.07, -2.9), (0.5, 0.08, 0.15), grip, bevel=0.02)
for z in (3.3, -3.3):
    for x in (-1.32, 1.32):
        deck.box((x, 0.0, z), (0.2, 0.14, 0.2), steel)
deck.finish((0, 0, 0))
hw.export()
