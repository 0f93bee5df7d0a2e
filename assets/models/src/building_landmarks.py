# The first map's named buildings, each node the size of the block it draws (see hw_buildings):
# - Workshop (30 by 12 by 60, the railway station's): brick with pilasters, tall windows along its
#   sides, a big door for the tracks at each end and roof lights along the ridge of its flat roof;
# - Hospital (34 by 18 by 16) and HospitalWing (12 by 9 by 24): five and two storeys of windows,
#   the entrance under its canopy (1.6 m out) on the front (-z) of the main block (the roof cross and the
#   name board are landmark_camps' HospitalSigns);
# - Kiosk (14 by 4 by 8): the fuel station's shop, glazed on its front (-z) with the door, a
#   fascia round the top;
# - Barracks (30 by 5 by 12): the army camps' long hut, a low pitched roof, a row of windows each
#   side and a door at each end and in the middle of its front (-z).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_buildings as hb  # noqa: E402

hw.reset()
brick = hw.material("Brick", (0.46, 0.2, 0.13), roughness=0.9)
stone = hw.material("Stone", (0.78, 0.74, 0.66), roughness=0.85)
glass = hw.material("Glass", (0.15, 0.2, 0.26), roughness=0.1)
roof_glass = hw.material("RoofLight", (0.2, 0.26, 0.3), metallic=0.2, roughness=0.15)
door_green = hw.material("DoorGreen", (0.1, 0.24, 0.16), metallic=0.3, roughness=0.5)
steel = hw.material("Steel", (0.5, 0.51, 0.52), metallic=0.6, roughness=0.5)
roofing = hw.material("Roofing", (0.3, 0.3, 0.31), roughness=0.95)
white = hw.material("White", (0.86, 0.87, 0.86), roughness=0.8)
blue = hw.material("HospitalBlue", (0.2, 0.38, 0.6), roughness=0.6)
door_glass = hw.material("DoorGlass", (0.12, 0.16, 0.2), roughness=0.1)
cream = hw.material("Render", (0.85, 0.8, 0.68), roughness=0.9)
red = hw.material("FasciaRed", (0.7, 0.12, 0.1), roughness=0.6)
khaki = hw.material("Khaki", (0.36, 0.38, 0.25), roughness=0.9)
olive = hw.material("OliveRoof", (0.22, 0.25, 0.17), roughness=0.9)
wood = hw.material("DoorWood", (0.3, 0.2, 0.12), roughness=0.8)

# The railway workshop: walls to 10.8 m with a parapet, the roof lights' lantern above to 12 m.
w, h, d = 30.0, 12.0, 60.0
p = hw.Part("Workshop")
wall_h = 10.8
faces = hb.Faces(p)
rows = [(2.2, 5.6), (6.2, 9.0)]
for side, bays in (("-x", 12), ("+x", 12)):
    hb.wall(faces, side, w, d, wall_h, rows, bays, brick, glass, inset=0.35, pier=1.0, corner=1.2, frame=steel)
for side in ("-z", "+z"):
    # A window each side of the track door, the door filling the middle bay, 8 m high.
    hb.wall(faces, side, w, d, wall_h, rows, 3, brick, glass, inset=0.35, pier=1.0, corner=1.2,
            door=(9.0, 8.0, door_green))
faces.rect(roofing, "y", wall_h, -w / 2, w / 2, -d / 2, d / 2, 1)
faces.lay()
# A stone band at the sills and a coping round the top.
door_half = (w - 2.4 + 1.0) / 3 / 2 - 0.5
for z in (-d / 2, d / 2):
    p.box((0, wall_h - 0.2, z), (w + 0.4, 0.4, 0.4), stone)
    for s in (-1, 1):  # the sill band stops at the door
        p.box((s * (w / 2 + door_half) / 2, 2.1, z), (w / 2 - door_half + 0.1, 0.2, 0.2), stone)
for x in (-w / 2, w / 2):
    p.box((x, wall_h - 0.2, 0), (0.4, 0.4, d - 0.4), stone)
    p.box((x, 2.1, 0), (0.2, 0.2, d - 0.2), stone)
# The roof lights: a glazed lantern down the middle of the roof, its ridge at 12 m.
p.hull([(-27.0, wall_h), (27.0, wall_h), (27.0, wall_h + 0.4), (-27.0, wall_h + 0.4)], -4.0, 4.0, steel)
p.hull([(-26.0, wall_h + 0.4), (26.0, wall_h + 0.4), (26.0, h), (-26.0, h)], -3.0, 3.0, roof_glass)
for k in range(9):
    p.box((0, h - 0.75, -24.0 + 6.0 * k), (6.2, 1.3, 0.2), steel)
p.box((0, h - 0.05, 0), (1.0, 0.1, 52.0), steel)
# The lintel over each track door.
for z in (-d / 2 - 0.15, d / 2 + 0.15):
    p.box((0, 8.3, z), (2 * door_half + 0.6, 0.6, 0.3), stone)
p.finish((0, 0, 0))

# The hospital: a ground floor of 4.2 m and four storeys of 3.3 m under a 0.6 m parapet.
w, h, d = 34.0, 18.0, 16.0
p = hw.Part("Hospital")
rows = hb.rows_of(5, 3.3, 4.2, sill=0.9, window=1.7)
hb.block(p, w, d, h, rows, 10, 4, white, glass, trim=blue, roof=roofing, doors={"-z": (3.0, 2.8, door_glass)},
         shopfront=("-z",), parapet=0.8, pier=0.7, frame=white)
# A blue band at each floor's level, front and back, and the entrance canopy.
for y in (4.2, 7.5, 10.8, 14.1):
    for z in (-d / 2 - 0.05, d / 2 + 0.05):
        p.box((0, y - 0.15, z), (w, 0.3, 0.1), blue)
hb.canopy(p, 0, -d / 2, "-z", 9.0, 1.6, 3.5, white, blue)
hb.roof_units(p, w, d, h - 0.8, steel, white, 1)
p.finish((0, 0, 0))

w, h, d = 12.0, 9.0, 24.0
p = hw.Part("HospitalWing")
rows = hb.rows_of(2, 3.6, 4.2, sill=0.9, window=1.7)
hb.block(p, w, d, h, rows, 3, 7, white, glass, trim=blue, roof=roofing, parapet=0.9, pier=0.7, frame=white)
for z in (-d / 2 - 0.05, d / 2 + 0.05):
    p.box((0, 4.05, z), (w, 0.3, 0.1), blue)
for x in (-w / 2 - 0.05, w / 2 + 0.05):
    p.box((x, 4.05, 0), (0.1, 0.3, d), blue)
p.finish((0, 0, 0))

# The kiosk: shop windows along its front, the door in their middle, a red fascia all round.
w, h, d = 14.0, 4.0, 8.0
p = hw.Part("Kiosk")
faces = hb.Faces(p)
hb.wall(faces, "-z", w, d, 3.2, [(0.4, 2.7)], 5, cream, glass, pier=0.25, corner=0.5, door=(1.6, 2.5, door_glass))
hb.wall(faces, "+z", w, d, 3.2, [(1.1, 2.2)], 3, cream, glass, pier=1.5, corner=1.5, door=(1.0, 2.2, wood))
for side in ("-x", "+x"):
    hb.wall(faces, side, w, d, 3.2, [(1.1, 2.2)], 1, cream, glass, pier=1.0, corner=2.5)
faces.rect(roofing, "y", 3.2, -w / 2, w / 2, -d / 2, d / 2, 1)
faces.lay()
p.box((0, 3.6, -d / 2), (w + 0.3, 0.8, 0.3), red)
p.box((0, 3.6, d / 2), (w + 0.3, 0.8, 0.3), red)
p.box((-w / 2, 3.6, 0), (0.3, 0.8, d - 0.3), red)
p.box((w / 2, 3.6, 0), (0.3, 0.8, d - 0.3), red)
p.box((0, 3.25, 0), (w - 0.2, 0.1, d - 0.2), roofing)
p.box((4.0, 3.6, -d / 2 - 0.17), (3.0, 0.45, 0.05), white)
p.finish((0, 0, 0))

# The barracks: walls to 3.6 m, a low pitched roof along x to 5 m.
w, h, d = 30.0, 5.0, 12.0
p = hw.Part("Barracks")
faces = hb.Faces(p)
hb.wall(faces, "-z", w, d, 3.6, [(1.0, 2.3)], 9, khaki, glass, pier=1.8, corner=1.2, door=(1.4, 2.3, wood))
hb.wall(faces, "+z", w, d, 3.6, [(1.0, 2.3)], 8, khaki, glass, pier=1.8, corner=1.2)
for side in ("-x", "+x"):
    hb.wall(faces, side, w, d, 3.6, [(1.0, 2.3)], 3, khaki, glass, pier=1.6, corner=1.5, door=(1.4, 2.3, wood))
faces.lay()
p.hull([(-d / 2 - 0.3, 3.45), (d / 2 + 0.3, 3.45), (d / 2 + 0.3, 3.65), (0, h), (-d / 2 - 0.3, 3.65)],
       -w / 2 - 0.3, w / 2 + 0.3, olive)
# The gable ends under the roof.
for x in (-w / 2 + 0.01, w / 2 - 0.01):
    p.hull([(-d / 2, 3.6), (d / 2, 3.6), (0, h - 0.15)], x - 0.01, x + 0.01, khaki)
p.finish((0, 0, 0))

hw.export()
