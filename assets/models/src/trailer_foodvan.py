# The food trailer's van body: a yellow box with rounded edges, a red skirt, a serving counter
# under the hatch on the right, menu boards, a rear door, roof vents and lamps (FoodVanBody,
# about the body's middle); the hatch's shutter (FoodHatch), the striped awning (FoodAwning)
# and the roof sign with its burger (FoodSign), each about its own middle.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
yellow = hw.material("VanYellow", (0.97, 0.76, 0.16), metallic=0.1, roughness=0.35)
red = hw.material("VanRed", (0.8, 0.12, 0.08), roughness=0.4)
white = hw.material("White", (0.93, 0.93, 0.9), roughness=0.5)
steel = hw.material("Steel", (0.7, 0.71, 0.73), metallic=0.8, roughness=0.3)
wood = hw.material("Shutter", (0.35, 0.2, 0.1), roughness=0.7)
glass = hw.material("Glass", (0.1, 0.14, 0.18), metallic=0.3, roughness=0.05)
board = hw.material("Menu", (0.12, 0.12, 0.12), roughness=0.6)
chalk = hw.material("MenuText", (0.95, 0.9, 0.75), roughness=0.6, emissive=(0.3, 0.28, 0.2))
bun = hw.material("Bun", (0.85, 0.55, 0.2), roughness=0.6)
patty = hw.material("Patty", (0.3, 0.15, 0.07), roughness=0.8)
lettuce = hw.material("Lettuce", (0.25, 0.65, 0.15), roughness=0.7)
lamp = hw.material("Lamp", (1.0, 0.95, 0.8), roughness=0.2, emissive=(1.0, 0.9, 0.7))
tail = hw.material("TailLamp", (0.6, 0.02, 0.02), roughness=0.2, emissive=(0.9, 0.05, 0.03))

w, h, l = 2.55, 2.65, 11.0
van = hw.Part("FoodVanBody")
van.box((0, 0.05, 0), (w, h - 0.1, l), yellow, bevel=0.12)
van.box((0, -h / 2 + 0.2, 0), (w + 0.02, 0.35, l - 0.1), red)
van.box((0, h / 2 - 0.35, 0), (w + 0.02, 0.12, l - 0.2), red)
# The serving window behind the hatch, its counter, and menu boards on either side.
van.box((w / 2 + 0.005, 0.25, 1.0), (0.02, 1.2, 3.9), glass)
van.box((w / 2 + 0.2, -0.4, 1.0), (0.4, 0.06, 4.0), steel)
for z in (-0.4, 2.4):
    van.box((w / 2 + 0.1, -0.62, z), (0.03, 0.4, 0.03), steel)
for z in (-2.2, 4.0):
    van.box((w / 2 + 0.02, 0.3, z), (0.03, 1.0, 1.4), board)
    for i in range(4):
        van.box((w / 2 + 0.04, 0.6 - i * 0.22, z), (0.01, 0.06, 1.0 - 0.15 * (i % 2)), chalk)
# Windows on the left, the rear door with its step, roof vents and lamps.
for z in (-2.0, 1.5):
    van.box((-w / 2 - 0.005, 0.4, z), (0.02, 0.7, 1.6), glass)
van.box((0.4, -0.1, -l / 2 - 0.005), (0.9, 2.0, 0.02), white)
van.box((0.75, -0.1, -l / 2 - 0.03), (0.05, 0.2, 0.04), steel)
van.box((0.4, -h / 2 + 0.05, -l / 2 - 0.25), (1.0, 0.06, 0.5), steel)
for z in (-3.5, -1.0, 4.5):
    van.box((-0.6, h / 2 + 0.05, z), (0.6, 0.12, 0.6), steel, bevel=0.03)
for z in (-0.8, 1.0, 2.8):
    van.box((w / 2 + 0.03, 1.0, z), (0.05, 0.08, 0.3), lamp)
for x in (-1.0, 1.0):
    van.box((x, -h / 2 + 0.25, -l / 2 - 0.03), (0.3, 0.15, 0.04), tail)
van.finish((0, 0, 0))

hatch = hw.Part("FoodHatch")
hatch.box((0, 0, 0), (0.05, 1.2, 4.0), wood)
for y in (-0.4, 0.0, 0.4):
    hatch.box((0.03, y, 0), (0.02, 0.03, 3.9), patty)
hatch.finish((0, 0, 0))

awning = hw.Part("FoodAwning")
for i in range(7):
    awning.box((0, 0, -2.1 + 0.3 + i * 0.6), (0.8, 0.06, 0.6), red if i % 2 == 0 else white)
awning.box((0.4, -0.12, 0), (0.02, 0.2, 4.2), red)
awning.finish((0, 0, 0))

sign = hw.Part("FoodSign")
sign.box((0, 0, 0), (2.0, 0.6, 3.0), red, bevel=0.05)
for x in (-1.0, 1.0):
    sign.box((x * 1.01, 0, 0), (0.02, 0.4, 2.6), white)
for z in (-1.0, 1.0):
    sign.box((0, -0.45, z), (0.08, 0.3, 0.08), steel)
# The burger on top.
sign.lathe((0, 0.3, 0), "y", [(0, 0), (0, 0.55), (0.15, 0.6), (0.18, 0)], bun, 16)
sign.lathe((0, 0.45, 0), "y", [(0, 0), (0, 0.66), (0.06, 0.66), (0.06, 0)], lettuce, 16, smooth=False)
sign.lathe((0, 0.5, 0), "y", [(0, 0), (0, 0.6), (0.15, 0.6), (0.15, 0)], patty, 16, smooth=False)
sign.lathe((0, 0.65, 0), "y", [(0, 0), (0, 0.6), (0.2, 0.55), (0.35, 0.35), (0.42, 0)], bun, 16)
sign.finish((0, 0, 0))
hw.export()
