# The towns' and farms' houses, the sheds and the building sites' frames, each node the size of
# the block it draws (see hw_buildings); the houses' pitched roofs and front doors (+z) stay the
# scenes' own shapes, so the walls leave a doorway behind the door:
# - House9 (9 by 4.5 by 8, the village), House10 (10 by 5 by 9, the second map's suburbs),
#   House12 (12 by 6 by 10, two storeys) and Farm14 (14 by 5 by 10): rendered walls, windows
#   with sills, a plinth;
# - Ticket (8 by 3.5 by 5): the zoo's ticket booth, its counter windows on the front (-z);
# - Barn (14 by 8 by 20): boarded walls, the big doors at both ends, a loft door over the front;
# - Warehouse (30 by 10 by 50) and Hall (50 by 8 by 30): steel sheds, a band of high windows,
#   roller doors at the ends (the hall's front door is the scene's own);
# - SiteFrame (24 by 14 by 18): a concrete frame going up, four floors of slabs on columns.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_buildings as hb  # noqa: E402

hw.reset()
render = hw.material("Render", (0.95, 0.8, 0.52), roughness=0.9)
plinth = hw.material("Plinth", (0.4, 0.38, 0.35), roughness=0.95)
glass = hw.material("Glass", (0.15, 0.2, 0.26), roughness=0.1)
sill = hw.material("Sill", (0.9, 0.9, 0.88), roughness=0.8)
door = hw.material("DoorWood", (0.3, 0.2, 0.12), roughness=0.8)
boards = hw.material("Boards", (0.45, 0.16, 0.1), roughness=0.9)
trim = hw.material("BarnTrim", (0.88, 0.86, 0.8), roughness=0.8)
cladding = hw.material("Cladding", (0.55, 0.6, 0.62), metallic=0.4, roughness=0.55)
shutter = hw.material("Shutter", (0.38, 0.4, 0.42), metallic=0.5, roughness=0.5)
steel = hw.material("Steel", (0.3, 0.31, 0.33), metallic=0.6, roughness=0.5)
concrete = hw.material("Concrete", (0.62, 0.61, 0.58), roughness=0.95)
roofing = hw.material("Roofing", (0.3, 0.3, 0.31), roughness=0.95)


def house(name, w, h, d, storeys, bays_x, bays_z):
    p = hw.Part(name)
    storey = h / storeys
    rows = [(k * storey + 0.9, k * storey + min(2.3, storey - 0.6)) for k in range(storeys)]
    hb.block(p, w, d, h, rows, bays_x, bays_z, render, glass, parapet=0, doors={"+z": (1.6, 2.4, door)},
             pier=0.9, corner=0.9, inset=0.2, frame=sill)
    for z in (-d / 2 - 0.03, d / 2 + 0.03):
        p.box((0, 0.25, z), (w + 0.06, 0.5, 0.06), plinth)
    for x in (-w / 2 - 0.03, w / 2 + 0.03):
        p.box((x, 0.25, 0), (0.06, 0.5, d), plinth)
    return p.finish((0, 0, 0))


house("House9", 9.0, 4.5, 8.0, 1, 3, 3)
house("House10", 10.0, 5.0, 9.0, 1, 3, 3)
house("House12", 12.0, 6.0, 10.0, 2, 3, 3)
house("Farm14", 14.0, 5.0, 10.0, 1, 5, 3)

# The zoo's ticket booth: counter windows on the front under a little awning.
w, h, d = 8.0, 3.5, 5.0
p = hw.Part("Ticket")
faces = hb.Faces(p)
hb.wall(faces, "-z", w, d, h, [(1.1, 2.5)], 3, render, glass, pier=0.4, corner=0.6)
hb.wall(faces, "+z", w, d, h, [(1.2, 2.4)], 1, render, glass, pier=1.0, corner=3.0, door=(1.0, 2.3, door))
for side in ("-x", "+x"):
    hb.wall(faces, side, w, d, h, [(1.2, 2.4)], 1, render, glass, pier=1.0, corner=1.6)
faces.rect(roofing, "y", h, -w / 2, w / 2, -d / 2, d / 2, 1)
faces.lay()
p.box((0, 1.05, -d / 2 - 0.2), (w - 1.0, 0.1, 0.4), sill)
p.box((0, 2.7, -d / 2 - 0.45), (w - 0.6, 0.12, 0.9), boards)
p.finish((0, 0, 0))

# The barn: boards in bays between white posts, the doors at both ends.
w, h, d = 14.0, 8.0, 20.0
p = hw.Part("Barn")
faces = hb.Faces(p)
for side in ("-z", "+z"):
    hb.wall(faces, side, w, d, h, [(0.0, 5.0), (5.8, 7.2)], 1, boards, door, pier=1.0, corner=4.0, inset=0.15)
for side in ("-x", "+x"):
    hb.wall(faces, side, w, d, h, [(2.6, 3.6)], 5, boards, glass, pier=2.4, corner=1.0, inset=0.15)
faces.rect(roofing, "y", h, -w / 2, w / 2, -d / 2, d / 2, 1)
faces.lay()
for z in (-d / 2 - 0.05, d / 2 + 0.05):
    # The doors' white cross braces and frames.
    p.box((0, 5.05, z), (6.2, 0.2, 0.1), trim)
    for x in (-3.05, 0.0, 3.05):
        p.box((x, 2.5, z), (0.2, 5.0, 0.1), trim)
for x in (-w / 2 - 0.04, w / 2 + 0.04):
    for z in (-d / 2 + 0.1, d / 2 - 0.1):
        p.box((x, h / 2, z), (0.1, h, 0.2), trim)
p.finish((0, 0, 0))


def shed(name, w, h, d, bays_long, bays_short, doors):
    """A steel shed w by d, its long walls along the longer axis: posts and a band of high
    windows, roller doors (`doors`: the sides that have one)."""
    p = hw.Part(name)
    faces = hb.Faces(p)
    rows = [(h - 2.6, h - 1.2)]
    long_x = w >= d
    for side in ("-z", "+z", "-x", "+x"):
        bays = bays_long if (side[1] == "z") == long_x else bays_short
        door_here = (min(6.0, (w if side[1] == "z" else d) / bays - 1.0), h - 3.4, shutter) if side in doors else None
        hb.wall(faces, side, w, d, h, rows, bays, cladding, glass, pier=0.6, corner=0.6, inset=0.2, door=door_here)
    faces.rect(roofing, "y", h, -w / 2, w / 2, -d / 2, d / 2, 1)
    faces.lay()
    for z in (-d / 2, d / 2):
        p.box((0, h - 0.2, z), (w + 0.4, 0.4, 0.4), steel)
    for x in (-w / 2, w / 2):
        p.box((x, h - 0.2, 0), (0.4, 0.4, d - 0.4), steel)
    return p.finish((0, 0, 0))


shed("Warehouse", 30.0, 10.0, 50.0, 8, 5, ("-z", "+z"))
shed("Hall", 50.0, 8.0, 30.0, 9, 5, ("-z",))

# The building site's frame: slabs at each floor on a grid of columns, stairs' core in a corner.
w, h, d = 24.0, 14.0, 18.0
p = hw.Part("SiteFrame")
for k in range(4):
    y = 3.5 * (k + 1)
    p.box((0, y - 0.15, 0), (w, 0.3, d), concrete)
for x in (-w / 2 + 0.3, -w / 6, w / 6, w / 2 - 0.3):
    for z in (-d / 2 + 0.3, 0.0, d / 2 - 0.3):
        p.box((x, h / 2 - 0.15, z), (0.6, h - 0.3, 0.6), concrete)
p.box((w / 2 - 3.0, h / 2, d / 2 - 2.5), (5.0, h, 4.0), concrete)
p.box((0, 0.1, 0), (w, 0.2, d), concrete)
p.finish((0, 0, 0))

hw.export()
