# Building blocks of the world's models (signs, landmarks, street furniture), on top of
# hwmodel's parts: lettering from Blender's built-in font, laid upright in game space.
#
# Run like the other model scripts (see hwmodel.py); a helper module, not a model of its own.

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
    _take_as_is(part, bm, mat)


def _take_as_is(part, other, mat):
    # Part._take without its normal recalculation, which turns open pieces (a flat letter)
    # whichever way it likes.
    slot = part._slot(mat)
    mesh = bpy.data.meshes.new("scratch")
    other.to_mesh(mesh)
    other.free()
    first = len(part.bm.faces)
    part.bm.from_mesh(mesh)
    bpy.data.meshes.remove(mesh)
    part.bm.faces.ensure_lookup_table()
    piece = part.bm.faces.layers.int.get("piece") or part.bm.faces.layers.int.new("piece")
    band = part.bm.faces.layers.int.get("band") or part.bm.faces.layers.int.new("band")
    part.pieces += 1
    for f in part.bm.faces[first:]:
        f.material_index = slot
        f.smooth = False
        f[piece] = part.pieces
        f[band] = 0


def board_lettering(name, text, mat, board=(4.0, 1.4, 0.15), margin=0.25):
    """A node that draws `text` on both faces of a sign board of size `board` (game metres),
    its origin the board's middle: the front reads from +z, the back from -z."""
    w, h, d = board
    part = hw.Part(name)
    fit_w, fit_h = w - 2 * margin, min(h - 2 * margin, 0.75)
    lettering(part, text, mat, fit_w, fit_h, z=d / 2)
    lettering(part, text, mat, fit_w, fit_h, z=d / 2, turn=True)
    return part.finish((0, 0, 0))
