# The first map's railway station: its platform and the goods wagon on the line, one node each,
# drawn about the scene objects that hold them:
# - StationPlatform about the platform block's middle on the ground: 8 m across (x), 80 m long
#   (z), 1 m high, its paving edged with light coping and yellow lines, the station's name on
#   two boards facing across the platform, lamps at both ends beyond the canopy (the canopy's
#   posts stand along its middle every 9 m from z = -27 to 27), benches and bins between them;
# - GoodsWagon about the wagon's body block, 0.9 m up (the body was 3 m by 3.2 m by 14 m from
#   there): a box wagon on two bogies whose wheels run on the rails 1.6 m apart under the
#   wagon's middle, its tread on their tops 0.2 m above the ground.
import os
import sys

import bmesh
from mathutils import Matrix

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_world  # noqa: E402

hw.reset()
concrete = hw.material("PlatformConcrete", (0.5, 0.5, 0.48), roughness=0.9)
paving = hw.material("PlatformPaving", (0.62, 0.6, 0.56), roughness=0.85)
coping = hw.material("PlatformCoping", (0.82, 0.8, 0.75), roughness=0.7)
yellow = hw.material("PlatformLine", (0.95, 0.75, 0.05), roughness=0.6)
plinth = hw.material("PlatformPlinth", (0.28, 0.27, 0.26), roughness=0.9)
steel = hw.material("StationSteel", (0.45, 0.47, 0.5), metallic=0.7, roughness=0.4)
green = hw.material("StationGreen", (0.1, 0.3, 0.2), metallic=0.3, roughness=0.5)
board = hw.material("StationBoard", (0.05, 0.14, 0.38), roughness=0.5)
white = hw.material("StationLetters", (0.97, 0.97, 0.97), roughness=0.5, emissive=(0.35, 0.35, 0.35))
lamp = hw.material("StationLamp", (1.0, 0.95, 0.8), roughness=0.2, emissive=(1.0, 0.92, 0.7))
wood = hw.material("BenchWood", (0.45, 0.28, 0.14), roughness=0.8)


def name_board(part, x, z, text):
    """A board on two posts standing across the platform at (x, z): the name reads from -x and +x."""
    part.box((x, 2.9, z - 1.3), (0.12, 3.8, 0.12), green)
    part.box((x, 2.9, z + 1.3), (0.12, 3.8, 0.12), green)
    part.box((x, 4.0, z), (0.12, 0.8, 3.0), board, bevel=0.03)
    part.box((x, 4.43, z), (0.16, 0.06, 3.1), green)
    # The letters are laid facing +z and -z about the origin, turned to face +x and -x, then moved.
    letters = hw.Part("Scratch")
    hw_world.lettering(letters, text, white, 2.6, 0.55, z=0.06)
    hw_world.lettering(letters, text, white, 2.6, 0.55, z=0.06, turn=True)
    bmesh.ops.transform(letters.bm, matrix=Matrix.Rotation(1.5707963, 4, "Z"), verts=letters.bm.verts)
    bmesh.ops.translate(letters.bm, vec=hw.to_blender((x, 4.0, z)), verts=letters.bm.verts)
    part._take(letters.bm, white, orient=False)


p = hw.Part("StationPlatform")
p.box((0, 0.45, 0), (7.8, 0.9, 80.0), concrete)
p.box((0, 0.95, 0), (7.0, 0.1, 79.0), paving)
for s in (-1, 1):
    # Coping stones overhanging the face a little, the yellow line inside, a dark plinth below.
    p.box((s * 3.7, 0.95, 0), (0.7, 0.1, 80.0), coping)
    p.box((s * 3.2, 1.005, 0), (0.2, 0.01, 79.0), yellow)
    p.box((s * 3.905, 0.25, 0), (0.02, 0.5, 80.0), plinth)
    # Lamp posts at the ends, beyond the canopy.
    for z in (-34.0, 34.0):
        p.cylinder((s * 2.4, 3.5, z), "y", 0.08, 5.0, green, 8)
        p.box((s * 2.4, 5.9, z), (0.5, 0.25, 0.5), green)
        p.box((s * 2.4, 5.72, z), (0.4, 0.1, 0.4), lamp)
# Railings across both ends.
for z in (-39.8, 39.8):
    for x in (-3.0, -1.0, 1.0, 3.0):
        p.box((x, 1.55, z), (0.08, 1.1, 0.08), steel)
    p.box((0, 2.05, z), (6.2, 0.08, 0.08), steel)
    p.box((0, 1.55, z), (6.2, 0.05, 0.05), steel)
name_board(p, 0, -31.0, "STATION")
name_board(p, 0, 31.0, "STATION")
# Benches and bins between the canopy's posts, on both sides of them.
for k in range(6):
    z = -22.5 + k * 9
    for s in (-1, 1):
        x = s * 1.3
        p.box((x, 1.45, z), (0.45, 0.06, 1.8), wood)
        p.box((x + s * 0.2, 1.75, z), (0.06, 0.45, 1.8), wood)
        for dz in (-0.75, 0.75):
            p.box((x, 1.22, z + dz), (0.4, 0.44, 0.06), steel)
    p.lathe((0, 1.0, z + 3.0), "y", [(0, 0.22), (0.85, 0.25), (0.85, 0)], green, 8)
p.finish((0, 0, 0))

# ---- the goods wagon --------------------------------------------------------------------------
red = hw.material("WagonRed", (0.45, 0.1, 0.06), metallic=0.2, roughness=0.6)
rib = hw.material("WagonRib", (0.32, 0.07, 0.04), metallic=0.3, roughness=0.55)
door = hw.material("WagonDoor", (0.5, 0.14, 0.08), metallic=0.2, roughness=0.6)
roof = hw.material("WagonRoof", (0.55, 0.56, 0.57), metallic=0.4, roughness=0.6)
under = hw.material("WagonFrame", (0.06, 0.06, 0.065), metallic=0.4, roughness=0.6)
wheel = hw.material("WagonWheel", (0.3, 0.3, 0.31), metallic=0.8, roughness=0.35)
buffer = hw.material("WagonBuffer", (0.75, 0.76, 0.78), metallic=0.9, roughness=0.25)

w = hw.Part("GoodsWagon")
# Built on the ground and lifted to the body block's origin at the end.
for bz in (-4.6, 4.6):
    for az in (-0.95, 0.95):
        for s in (-1, 1):
            w.cylinder((s * 0.8, 0.62, bz + az), "x", 0.44, 0.14, wheel, 9)
        w.cylinder((0, 0.62, bz + az), "x", 0.08, 1.9, under, 6)
    for s in (-1, 1):
        # The bogie's side frame outside the wheels, its axle boxes and springs.
        w.box((s * 1.0, 0.66, bz), (0.12, 0.3, 2.9), under)
        for az in (-0.95, 0.95):
            w.box((s * 1.02, 0.62, bz + az), (0.18, 0.3, 0.34), under)
        w.box((s * 1.0, 0.88, bz), (0.16, 0.16, 0.8), buffer)
    w.box((0, 0.9, bz), (2.2, 0.22, 0.5), under)
# The underframe, its buffer beams, buffers and couplers.
w.box((0, 1.1, 0), (2.8, 0.36, 14.0), under)
for s in (-1, 1):
    z = s * 7.05
    w.box((0, 1.1, z), (2.9, 0.42, 0.16), red)
    for x in (-0.85, 0.85):
        w.cylinder((x, 1.1, z + s * 0.25), "z", 0.09, 0.4, under, 8)
        w.cylinder((x, 1.1, z + s * 0.47), "z", 0.24, 0.05, buffer, 10)
    w.box((0, 1.1, z + s * 0.3), (0.12, 0.12, 0.5), under)
# The body: its sides ribbed by stanchions, a sliding door each side on its rails.
w.box((0, 2.7, 0), (2.9, 2.8, 13.8), red, bevel=0.04)
for s in (-1, 1):
    for k in range(9):
        z = -6.4 + k * 1.6
        if abs(z) < 1.8:
            continue
        w.box((s * 1.47, 2.7, z), (0.06, 2.76, 0.12), rib)
    w.box((s * 1.47, 1.42, 0), (0.06, 0.1, 13.8), rib)
    w.box((s * 1.49, 2.6, 0), (0.05, 2.3, 3.2), door)
    w.box((s * 1.5, 3.85, 0), (0.07, 0.1, 6.6), buffer)
    w.box((s * 1.5, 1.38, 0), (0.07, 0.08, 6.6), buffer)
    w.box((s * 1.53, 2.5, 1.2), (0.05, 0.5, 0.06), buffer)
# Ends: the planks' ribs and a ladder.
for s in (-1, 1):
    for x in (-0.9, 0.0, 0.9):
        w.box((x, 2.7, s * 6.92), (0.1, 2.76, 0.05), rib)
    for x in (1.1, 1.35):
        w.box((x, 2.4, s * 6.98), (0.05, 2.4, 0.05), buffer)
    for k in range(6):
        w.box((1.225, 1.5 + k * 0.4, s * 6.98), (0.3, 0.04, 0.04), buffer)
# A curved roof over the body, its ends a little over the edges.
arc = []
for i in range(9):
    t = -1 + i / 4
    arc.append((1.55 * t, 4.1 + 0.25 * (1 - t * t)))
w.extrude(arc + [(x, y + 0.06) for x, y in reversed(arc)], "z", -7.0, 14.0, roof)
bmesh.ops.translate(w.bm, vec=hw.to_blender((0, -0.9, 0)), verts=w.bm.verts)
w.finish((0, 0, 0))
hw.export()
