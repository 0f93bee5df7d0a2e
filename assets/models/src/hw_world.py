# Building blocks of the world's models (signs, landmarks, street furniture), on top of
# hwmodel's parts: lettering from Blender's built-in font, laid upright in game space.
#
# Run like the other model scripts (see hwmodel.py); a helper module, not a model of its own.

import math

import bmesh
import bpy

import hwmodel as hw


def lettering(part, text, mat, width, height, z=0.0, turn=False, resolution=2):
    """`text` in the built-in font, upright in the game's x-y plane facing +z, centred on
    (0, 0, z) and scaled to fit `width` by `height` metres: flat, one-sided, facing +z (`turn`
    turns it half round the vertical axis, to face -z). Flat letters cost a third of the
    triangles of extruded ones and read the same on a board."""
    curve = bpy.data.curves.new("Lettering", "FONT")
    curve.body = text
    curve.align_x = "CENTER"
    curve.align_y = "CENTER"
    curve.size = 1.0
    curve.resolution_u = resolution
    obj = bpy.data.objects.new("Lettering", curve)
    bpy.context.scene.collection.objects.link(obj)
    depsgraph = bpy.context.evaluated_depsgraph_get()
    mesh = bpy.data.meshes.new_from_object(obj.evaluated_get(depsgraph))
    bpy.data.objects.remove(obj)
    bpy.data.curves.remove(curve)
    bm = bmesh.new()
    bm.from_mesh(mesh)
    bpy.data.meshes.remove(mesh)
    xs = [v.co.x for v in bm.verts]
    ys = [v.co.y for v in bm.verts]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    scale = min(width / (max(xs) - min(xs)), height / (max(ys) - min(ys)))
    for v in bm.verts:
        # The font's x, y to game space, a centimetre off the board.
        gx = (v.co.x - cx) * scale
        gy = (v.co.y - cy) * scale
        gz = z + 0.01
        # Read from +z (looking along -z) the reader's right is -x: the front runs that way.
        if turn:
            gz = -gz
        else:
            gx = -gx
        v.co = hw.to_blender((gx, gy, gz))
    # Triangles here, and those of no area left out: the font's straight strokes have corners in
    # a line, which would otherwise come out as slivers without a normal.
    bmesh.ops.triangulate(bm, faces=bm.faces, quad_method="BEAUTY", ngon_method="BEAUTY")
    bm.faces.ensure_lookup_table()
    bmesh.ops.delete(bm, geom=[f for f in bm.faces if f.calc_area() < 1e-7], context="FACES")
    # Each face toward its reader: flat letters have no inside to orient them by.
    facing = -1.0 if turn else 1.0
    bm.normal_update()
    for f in bm.faces:
        if -f.normal.y * facing < 0:  # Blender's -y is the game's +z
            f.normal_flip()
    part._take(bm, mat, orient=False)



def board_lettering(name, text, mat, board=(4.0, 1.4, 0.15), margin=0.25):
    """A node that draws `text` on both faces of a sign board of size `board` (game metres),
    its origin the board's middle: the front reads from +z, the back from -z."""
    w, h, d = board
    part = hw.Part(name)
    fit_w, fit_h = w - 2 * margin, min(h - 2 * margin, 0.75)
    lettering(part, text, mat, fit_w, fit_h, z=d / 2)
    lettering(part, text, mat, fit_w, fit_h, z=d / 2, turn=True)
    return part.finish((0, 0, 0))


def ship(name, beam, length, depth, bow, bridge_z, bridge, paint, dark, deck, white, glass, steel):
    """A cargo ship drawn about its hull block's origin (the middle of the hull's bottom): a hull
    `beam` wide and `depth` deep from z = -length / 2 to length / 2 + `bow`, its bow tapering to a
    stem over the last fifth, red below the waterline and dark above; a deck with hatch covers
    ahead of the cargo place, the bridge block (`bridge`: width, height, length at `bridge_z`) on
    the deck with its wheelhouse, wings and windows, the funnel behind it and a mast at the bow."""
    part = hw.Part(name)
    half, stern, stem = beam / 2, -length / 2, length / 2 + bow
    taper = stem - 0.22 * (length + bow)
    # The plan outline (x, z) counter-clockwise seen from above: flat stern with cut corners,
    # straight sides, the bow drawn to a blunt stem in four steps.
    outline = [(-half + 1.5, stern), (half - 1.5, stern), (half, stern + 1.5), (half, taper)]
    steps = [(0.25, 0.93), (0.5, 0.78), (0.75, 0.52), (0.92, 0.25)]
    for t, w in steps:
        outline.append((half * w, taper + t * (stem - taper)))
    outline += [(1.2, stem), (-1.2, stem)]
    for t, w in reversed(steps):
        outline.append((-half * w, taper + t * (stem - taper)))
    outline += [(-half, taper), (-half, stern + 1.5)]
    water = 0.4 * depth
    part.extrude(outline, "y", 0.0, water, paint)
    part.extrude(outline, "y", water, depth - water, dark)
    part.extrude([(x * 0.97, z - (0.3 if z > 0 else -0.3)) for x, z in outline], "y", depth, 0.4, deck)
    # A white line along the sheer.
    part.box((-half - 0.02, depth - 0.5, (stern + taper) / 2), (0.05, 0.4, taper - stern - 2), white)
    part.box((half + 0.02, depth - 0.5, (stern + taper) / 2), (0.05, 0.4, taper - stern - 2), white)
    # Hatch covers ahead of the cargo place, between the bridge's front and the bow.
    first = bridge_z + bridge[2] / 2 + 0.4 * length / 2
    last = taper - 2
    n = max(2, int((last - first) / 12))
    size = (last - first) / n
    for i in range(n):
        z = first + (i + 0.5) * size
        part.box((0, depth + 0.4 + 0.45, z), (beam * 0.7, 0.9, size - 1.4), paint, bevel=0.15)
        part.box((0, depth + 1.3 + 0.05, z), (beam * 0.7 - 0.6, 0.1, size - 2.0), dark)
    # The bridge: its block on the deck, a wheelhouse on top wider than the block (the wings).
    bw, bh, bl = bridge
    y0 = depth + 0.5
    part.box((0, y0 + bh / 2, bridge_z), (bw, bh, bl), white, bevel=0.1)
    for k in range(1, int(bh / 2.8)):
        part.box((0, y0 + k * 2.8 - 0.6, bridge_z + bl / 2 + 0.02), (bw - 2, 1.1, 0.05), glass)
        part.box((-bw / 2 - 0.02, y0 + k * 2.8 - 0.6, bridge_z), (0.05, 1.1, bl - 2), glass)
        part.box((bw / 2 + 0.02, y0 + k * 2.8 - 0.6, bridge_z), (0.05, 1.1, bl - 2), glass)
    wy = y0 + bh
    part.box((0, wy + 1.5, bridge_z + bl / 2 - 3), (bw + 4, 3.0, 5), white, bevel=0.1)
    part.box((0, wy + 1.9, bridge_z + bl / 2 - 0.48), (bw + 3, 1.3, 0.05), glass)
    part.box((0, wy + 3.1, bridge_z + bl / 2 - 3), (bw + 4.4, 0.2, 5.6), dark)
    # The funnel aft on the block, the house flag's band near its top, a mast on the wheelhouse.
    fz = bridge_z - bl / 2 + 3
    part.box((0, wy + 3.5, fz), (4.0, 7.0, 4.0), paint, bevel=0.4)
    part.box((0, wy + 5.8, fz), (4.1, 1.0, 4.1), white)
    part.box((0, wy + 7.1, fz), (3.8, 0.2, 3.8), dark)
    part.cylinder((0, wy + 5.5, bridge_z), "y", 0.2, 5.0, steel, 6)
    part.box((0, wy + 7.0, bridge_z), (4.0, 0.15, 0.15), steel)
    # The foremast with its cross-tree and the forecastle's windlass.
    part.cylinder((0, depth + 6, taper + 3), "y", 0.3, 12.0, steel, 8)
    part.box((0, depth + 10, taper + 3), (6.0, 0.25, 0.25), steel)
    part.box((0, depth + 1.0, stem - 6), (4.0, 1.2, 2.0), dark, bevel=0.1)
    # Railings along the sides: posts and a top rail.
    for side in (-1, 1):
        x = side * (half - 0.4)
        part.box((x, depth + 1.4, (stern + taper) / 2), (0.06, 0.06, taper - stern - 3), steel)
        for k in range(int((taper - stern - 3) / 6) + 1):
            part.box((x, depth + 0.9, stern + 1.5 + k * 6), (0.06, 1.0, 0.06), steel)
    return part.finish((0, 0, 0))


def storage_tank(name, diameter, height, shell, roof, band, steel, segments=20):
    """A storage tank standing on its origin: the shell, a low cone roof, a coloured band two
    thirds up, a ladder with its cage running up the -z side and a railing round the roof's
    edge."""
    part = hw.Part(name)
    r = diameter / 2
    # No floor: it stands on the ground.
    part.lathe((0, 0, 0), "y", [(0, r), (height, r), (height, 0)], shell, segments)
    part.lathe((0, height, 0), "y", [(0, r * 1.01), (0.5, r * 0.98), (0.5 + r * 0.12, 0)], roof, segments)
    part.lathe((0, 0, 0), "y", [(height * 0.62, r + 0.03), (height * 0.62 + 1.0, r + 0.03)], band, segments,
               smooth=True)
    part.lathe((0, 0, 0), "y", [(height + 1.1, r - 0.05), (height + 1.15, r - 0.05)], steel, 12)
    for i in range(6):
        t = 2 * math.pi * (i + 0.5) / 6
        x, z = math.cos(t) * (r - 0.05), math.sin(t) * (r - 0.05)
        part.box((x, height + 0.55, z), (0.06, 1.1, 0.06), steel)
    # The ladder on -z: two rails, rungs and three hoops of its cage.
    for x in (-0.3, 0.3):
        part.box((x, height / 2 + 0.5, -r - 0.25), (0.06, height + 1.0, 0.06), steel)
    for k in range(int(height / 1.5)):
        part.box((0, 0.8 + k * 1.5, -r - 0.25), (0.6, 0.05, 0.05), steel)
    for k in range(3):
        y = 2.5 + k * (height - 2.5) / 3
        part.box((0, y, -r - 0.9), (0.9, 0.05, 0.05), steel)
        part.box((-0.45, y, -r - 0.55), (0.05, 0.05, 0.7), steel)
        part.box((0.45, y, -r - 0.55), (0.05, 0.05, 0.7), steel)
    return part.finish((0, 0, 0))


def loop_lathe(part, centre, axis, profile, mat, segments=16, smooth=False):
    """A closed profile [(along, radius), ...] (its last point joins its first) turned about a
    game axis through `centre`, with no end caps: a ring, a pipe's wall with its bore open, a
    railing's rail. hwmodel's lathe caps both ends of its profile, which closes a ring's middle."""
    bm = bmesh.new()
    a = {"x": (1, 0, 0), "y": (0, 1, 0), "z": (0, 0, 1)}[axis]
    u = (0, 1, 0) if axis != "y" else (1, 0, 0)
    w = (a[1] * u[2] - a[2] * u[1], a[2] * u[0] - a[0] * u[2], a[0] * u[1] - a[1] * u[0])
    rings = []
    for along, radius in profile:
        pts = []
        for i in range(segments):
            t = 2 * math.pi * i / segments
            c, s = math.cos(t) * radius, math.sin(t) * radius
            p = tuple(centre[k] + a[k] * along + u[k] * c + w[k] * s for k in range(3))
            pts.append(bm.verts.new(hw.to_blender(p)))
        rings.append(pts)
    for r0, r1 in zip(rings, rings[1:] + rings[:1]):
        for i in range(segments):
            j = (i + 1) % segments
            bm.faces.new([r0[i], r0[j], r1[j], r1[i]])
    part._take(bm, mat, smooth)
