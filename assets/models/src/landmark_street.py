# Street furniture, one node each, every node standing on its origin (the ground under the
# post or the middle of the piece) and facing +z, which is the road's side: the lamps' arms
# reach over +z, the bench and the bus shelter open toward it. The maps stand hundreds of them,
# so each node keeps to a few hundred triangles and a few materials, and the lamps share theirs.
#
#   StreetLamp        an 8 m post with one arm 1.8 m over the road, the head's glass lit
#   StreetLampDouble  the same post with two arms, over +z and -z (yards, medians)
#   Bench             1.8 m along x, the seat facing +z
#   LitterBin         a bin on its post, 1 m high
#   BenchAndBin       the bench with a bin 1.5 m to its +x side: one object where the two stand
#                     together, so a city of them is half the objects to draw
#   BusShelter        4 m along x by 1.6 m deep, its back at -z, open at +z, a lit board at +x
#   Bollard           a 1 m post with a reflective band
#   TrafficLight      a 3.6 m pole with a signal head facing +z, its green lit
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
post = hw.material("LampPost", (0.16, 0.19, 0.2), metallic=0.6, roughness=0.45)
glow = hw.material("LampGlass", (0.95, 0.9, 0.75), roughness=0.15, emissive=(1.0, 0.85, 0.55))
concrete = hw.material("StreetConcrete", (0.55, 0.55, 0.52), roughness=0.85)
wood = hw.material("BenchWood", (0.42, 0.26, 0.13), roughness=0.7)
iron = hw.material("StreetIron", (0.05, 0.06, 0.06), metallic=0.5, roughness=0.5)
green = hw.material("BinGreen", (0.08, 0.28, 0.16), metallic=0.3, roughness=0.5)
glass = hw.material("ShelterGlass", (0.5, 0.62, 0.68), metallic=0.2, roughness=0.05, alpha=0.35)
board = hw.material("ShelterBoard", (0.85, 0.88, 0.9), roughness=0.3, emissive=(0.55, 0.6, 0.65))
band = hw.material("BollardBand", (0.9, 0.9, 0.85), roughness=0.3, emissive=(0.25, 0.25, 0.22))
red = hw.material("SignalRed", (0.35, 0.03, 0.02), roughness=0.25)
amber = hw.material("SignalAmber", (0.35, 0.2, 0.02), roughness=0.25)
lit_green = hw.material("SignalGreen", (0.1, 0.9, 0.3), roughness=0.25, emissive=(0.1, 0.95, 0.35))

HEIGHT = 8.0  # the lamps' posts
REACH = 1.8  # how far an arm reaches from the post


def lamp_post(part):
    """The concrete foot, the tapered post and a cap: the part of both lamps."""
    part.lathe((0, 0, 0), "y", [(0, 0.22), (0.35, 0.22), (0.35, 0)], concrete, 8, smooth=False)
    part.lathe((0, 0, 0), "y", [(0.35, 0.12), (1.2, 0.11), (1.2, 0.09), (HEIGHT, 0.06), (HEIGHT, 0)], post, 8)


def lamp_arm(part, side):
    """An arm from the post's top over `side` (+1: +z, -1: -z), rising a little, and the head at
    its end: a flat housing with the lit glass under it."""
    y = HEIGHT - 0.25
    # Two pieces, the outer one tilted up by its steps, and a brace under the first.
    part.box((0, y, side * 0.55), (0.08, 0.08, 1.1), post)
    part.box((0, y + 0.08, side * 1.35), (0.07, 0.07, 0.7), post)
    part.box((0, y - 0.3, side * 0.3), (0.05, 0.55, 0.05), post)
    hz = side * REACH
    part.box((0, y + 0.08, hz), (0.34, 0.16, 0.7), post, bevel=0.04)
    part.box((0, y - 0.03, hz), (0.26, 0.08, 0.58), glow)


single = hw.Part("StreetLamp")
lamp_post(single)
lamp_arm(single, 1)
single.finish((0, 0, 0))

double = hw.Part("StreetLampDouble")
lamp_post(double)
lamp_arm(double, 1)
lamp_arm(double, -1)
double.finish((0, 0, 0))

# A park bench: cast ends, three seat slats and two back slats leaning back.
def park_bench(part):
    for x in (-0.8, 0.8):
        part.box((x, 0.22, 0.05), (0.06, 0.44, 0.06), iron)
        part.box((x, 0.22, -0.2), (0.06, 0.44, 0.06), iron)
        part.box((x, 0.43, -0.07), (0.06, 0.05, 0.5), iron)
        part.box((x, 0.7, -0.27), (0.06, 0.55, 0.05), iron)
    for z in (0.12, -0.03, -0.18):
        part.box((0, 0.47, z), (1.8, 0.04, 0.12), wood)
    for y in (0.65, 0.83):
        part.box((0, y, -0.3), (1.8, 0.12, 0.035), wood)


bench = hw.Part("Bench")
park_bench(bench)
bench.finish((0, 0, 0))

# A litter bin: a round green bin on a post, its rim dark.
def litter_bin(part, x=0.0, z=0.0):
    part.box((x, 0.5, z - 0.3), (0.08, 1.0, 0.08), iron)
    part.lathe((x, 0, z), "y", [(0.25, 0), (0.25, 0.2), (0.95, 0.24), (0.95, 0.19)], green, 10)
    part.lathe((x, 0, z), "y", [(0.9, 0.245), (0.98, 0.25), (0.98, 0.19)], iron, 10, smooth=False)


bin_ = hw.Part("LitterBin")
litter_bin(bin_)
bin_.finish((0, 0, 0))

pair = hw.Part("BenchAndBin")
park_bench(pair)
litter_bin(pair, 1.5, 0.0)
pair.finish((0, 0, 0))

# A bus shelter: four posts, a roof with its edge, a glass back and one glass side, a bench
# along the back and a lit board at the +x end.
shelter = hw.Part("BusShelter")
for x in (-1.95, 1.95):
    for z in (-0.7, 0.7):
        shelter.box((x, 1.25, z), (0.08, 2.5, 0.08), post)
shelter.box((0, 2.55, 0), (4.2, 0.1, 1.8), post, bevel=0.03)
shelter.box((0, 2.5, 0), (4.0, 0.02, 1.6), concrete)
shelter.box((0, 1.35, -0.72), (3.82, 1.9, 0.02), glass)
shelter.box((-1.97, 1.35, 0), (0.02, 1.9, 1.32), glass)
shelter.box((1.95, 1.35, 0), (0.1, 1.8, 1.3), post)
shelter.box((1.95, 1.35, 0), (0.12, 1.6, 1.1), board)
shelter.box((0, 0.45, -0.5), (2.6, 0.05, 0.32), wood)
for x in (-1.1, 1.1):
    shelter.box((x, 0.22, -0.5), (0.05, 0.44, 0.25), iron)
shelter.box((0, 0.02, 0), (4.2, 0.04, 1.8), concrete)
shelter.finish((0, 0, 0))

# A bollard: a post with a cap and a band that catches the headlights.
bollard = hw.Part("Bollard")
bollard.lathe((0, 0, 0), "y", [(0, 0.09), (0.9, 0.09), (1.0, 0.05), (1.0, 0)], post, 8)
bollard.lathe((0, 0, 0), "y", [(0.7, 0.095), (0.8, 0.095)], band, 8, smooth=False)
bollard.finish((0, 0, 0))

# A traffic light: a pole, the signal head with its backboard and three lenses facing +z.
signal = hw.Part("TrafficLight")
signal.lathe((0, 0, 0), "y", [(0, 0.08), (3.0, 0.07), (3.0, 0)], post, 8)
signal.box((0, 3.3, 0.05), (0.34, 1.0, 0.26), iron, bevel=0.03)
signal.box((0, 3.3, -0.1), (0.5, 1.14, 0.03), iron)
for y, lens in ((3.6, red), (3.3, amber), (3.0, lit_green)):
    signal.lathe((0, y, 0.18), "z", [(0, 0.11), (0.02, 0.11), (0.02, 0)], lens, 10, smooth=False)
    signal.box((0, y + 0.12, 0.24), (0.26, 0.03, 0.12), iron)
signal.finish((0, 0, 0))

hw.export()
