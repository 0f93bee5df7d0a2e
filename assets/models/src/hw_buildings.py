# The façades of the building_ models, on top of hwmodel's parts: walls as a grid of piers and
# floor bands standing in front of a strip of glass up each bay, so every window is recessed
# behind its frame for a few triangles a wall, doors, cornices, parapets and roof units.
#
# A node stands on its origin, the middle of the block's footprint, and fills the block it
# draws: x from -w/2 to w/2, z from -d/2 to d/2, y from 0 to h (a cornice juts 0.3 m out, roof
# units stand on the roof). A helper module, not a model of its own.

import bmesh
from mathutils import Vector

import hwmodel as hw


class Faces:
    """Single quads gathered per material and laid into a part at the end: a wall grid needs
    no closed boxes, whose hidden faces would cost triangles. Each quad faces the game
    direction it is given."""

    def __init__(self, part):
        self.part = part
        self.quads = {}

    def quad(self, mat, corners, normal):
        self.quads.setdefault(mat.name, (mat, []))[1].append((corners, normal))

    def rect(self, mat, axis, at, u0, u1, v0, v1, sign):
        """A rectangle across a game axis at `at`, spanning (u, v) over the other two axes in
        order (x: z, y; y: x, z; z: x, y), facing `sign` along the axis."""
        def p(u, v):
            return {"x": (at, v, u), "y": (u, at, v), "z": (u, v, at)}[axis]
        n = {"x": (sign, 0, 0), "y": (0, sign, 0), "z": (0, 0, sign)}[axis]
        if u1 - u0 > 1e-4 and v1 - v0 > 1e-4:
            self.quad(mat, [p(u0, v0), p(u1, v0), p(u1, v1), p(u0, v1)], n)

    def lay(self):
        # Glass last: drawn after the walls in front of it, most of the glass plane fails the
        # depth test before it is shaded.
        for name in sorted(self.quads, key=lambda n: (n == "Glass", n)):
            mat, quads = self.quads[name]
            bm = bmesh.new()
            for corners, normal in quads:
                f = bm.faces.new([bm.verts.new(hw.to_blender(c)) for c in corners])
                f.normal_update()
                if f.normal.dot(hw.to_blender(normal)) < 0:
                    f.normal_flip()
            self.part._take(bm, mat, orient=False)
        self.quads = {}


def wall(faces, side, w, d, h, rows, bays, wall_mat, glass, inset=0.25, pier=0.5, corner=0.8, door=None,
         shopfront=False, frame=None, sills=True):
    """One outer wall of a w by d block: `side` is the face ('-z', '+z', '-x', '+x'), `rows` the
    windows' (bottom, top) heights, `bays` the windows along it. Piers and bands stand on the
    face, the glass `inset` behind it, the reveals between. `door` (width, height, material): a
    doorway in the middle bay of the ground floor. `shopfront`: the ground floor's windows reach
    down to 0.3 m. `frame`: a mullion of that material splits each bay's windows in two (one
    strip a bay, from the first window to the last, hidden behind the bands between). `sills`
    False leaves out the windows' sills above the ground floor, which only a view from higher up
    sees (the heads' soffits stay)."""
    axis = "z" if side[1] == "z" else "x"
    sign = 1 if side[0] == "+" else -1
    half_face = (w if axis == "z" else d) / 2
    out = sign * (d / 2 if axis == "z" else w / 2)
    back = out - sign * inset

    def front(mat, u0, u1, v0, v1, at=out):
        faces.rect(mat, axis, at, u0, u1, v0, v1, sign)

    def reveal_u(u, v0, v1, facing):  # a pier's side, along the wall's depth
        other = "x" if axis == "z" else "z"
        lo, hi = sorted((back, out))
        if axis == "z":
            faces.rect(wall_mat, "x", u, lo, hi, v0, v1, facing)
        else:
            faces.rect(wall_mat, "z", u, lo, hi, v0, v1, facing)
        return other

    def reveal_v(v, u0, u1, facing):  # a band's top or bottom
        lo, hi = sorted((back, out))
        if axis == "z":
            faces.rect(wall_mat, "y", v, u0, u1, lo, hi, facing)
        else:
            faces.rect(wall_mat, "y", v, lo, hi, u0, u1, facing)

    top = max(r[1] for r in rows)
    # Piers: corners wider, one between each two bays.
    span = 2 * half_face - 2 * corner
    bay = (span + pier) / bays
    edges = [(-half_face, -half_face + corner)]
    for k in range(1, bays):
        c = -half_face + corner - pier / 2 + k * bay
        edges.append((c - pier / 2, c + pier / 2))
    edges.append((half_face - corner, half_face))
    # A strip of glass up each bay, and behind it all a wall (laid after the piers and bands, see
    # the end): where a coarser level of detail drops a pier or a band, the wall's own colour
    # shows, not a dark slot.
    for k in range(bays):
        front(glass, edges[k][1] - 0.02, edges[k + 1][0] + 0.02, 0.0, top, at=back)
    for i, (u0, u1) in enumerate(edges):
        front(wall_mat, u0, u1, 0.0, top)
        if i > 0:
            reveal_u(u0, 0.0, top, -1)
        if i < len(edges) - 1:
            reveal_u(u1, 0.0, top, 1)
    # Bands: below the first row (split round a doorway), between rows, above the last to h.
    opening = None
    if door:
        dw, dh, dmat = door
        mid = bays // 2
        a, b = edges[mid][1], edges[mid + 1][0]
        centre, dw = (a + b) / 2, min(dw, b - a)
        opening = (centre - dw / 2, centre + dw / 2, dh)
        front(dmat, opening[0], opening[1], 0.0, dh, at=back + sign * 0.02)
    if frame is not None:
        for k in range(bays):
            if opening and k == bays // 2:
                continue
            c = (edges[k][1] + edges[k + 1][0]) / 2
            front(frame, c - 0.06, c + 0.06, rows[0][0], top, at=back + sign * 0.04)
    bands = []
    first = 0.3 if shopfront else rows[0][0]
    bands.append((0.0, first))
    for (b0, t0), (b1, t1) in zip(rows, rows[1:]):
        bands.append((t0, b1))
    bands.append((top, h))
    for k, (v0, v1) in enumerate(bands):
        if k == 0 and opening:
            lo = max(v1, opening[2])
            front(wall_mat, -half_face, opening[0], v0, v1)
            front(wall_mat, opening[1], half_face, v0, v1)
            # Over the doorway, the band reaches down to the door's head.
            front(wall_mat, opening[0], opening[1], opening[2], lo)
            reveal_v(opening[2], opening[0], opening[1], -1)
            reveal_v(v1, -half_face, opening[0], 1)
            reveal_v(v1, opening[1], half_face, 1)
            reveal_u(opening[0], 0.0, opening[2], 1)
            reveal_u(opening[1], 0.0, opening[2], -1)
            continue
        front(wall_mat, -half_face, half_face, v0, v1)
        if v0 > 0:
            reveal_v(v0, -half_face, half_face, -1)
        if k < len(bands) - 1 and (sills or k == 0):
            reveal_v(v1, -half_face, half_face, 1)
    # The wall behind, last of its material: drawn after the piers and bands in front of it, it
    # fails the depth test there before it is shaded (first, it was shaded across the whole face
    # and then again under every pier and band).
    front(wall_mat, -half_face, half_face, 0.0, top, at=back - sign * 0.02)


def rows_of(storeys, storey, ground=None, sill=0.9, window=1.5):
    """The windows' (bottom, top) of each storey, the ground floor `ground` high (default one
    storey)."""
    ground = ground or storey
    rows = [(sill, min(sill + window + 0.3, ground - 0.5))]
    for k in range(1, storeys):
        base = ground + (k - 1) * storey
        rows.append((base + sill, base + sill + window))
    return rows


def block(part, w, d, h, rows, bays_x, bays_z, wall_mat, glass, trim=None, roof=None, doors=(), parapet=0.9,
          cornice=0.3, shopfront=(), inset=0.25, pier=0.5, corner=0.8, deck=True, frame=None, sills=True):
    """A block's four walls with their windows, a cornice round the top and a parapet round a
    flat roof `parapet` below h (`parapet` 0: the roof at h, no cornice). `doors`: {side: (width,
    height, material)}; `shopfront`: the sides whose ground floor windows reach low."""
    faces = Faces(part)
    doors = dict(doors)
    for side, bays in (("-z", bays_x), ("+z", bays_x), ("-x", bays_z), ("+x", bays_z)):
        wall(faces, side, w, d, h, rows, bays, wall_mat, glass, inset=inset, pier=pier, corner=corner,
             door=doors.get(side), shopfront=side in shopfront, frame=frame, sills=sills)
    roof = roof or wall_mat
    if parapet > 0:
        y = h - parapet
        t = cornice
        trim = trim or wall_mat
        # The cornice: a ring of boxes, t out and t in from the face.
        part.box((0, h - 0.25, -d / 2), (w + 2 * t, 0.5, 2 * t), trim)
        part.box((0, h - 0.25, d / 2), (w + 2 * t, 0.5, 2 * t), trim)
        part.box((-w / 2, h - 0.25, 0), (2 * t, 0.5, d - 2 * t), trim)
        part.box((w / 2, h - 0.25, 0), (2 * t, 0.5, d - 2 * t), trim)
        # The parapet's inner faces down to the roof.
        faces.rect(wall_mat, "z", -d / 2 + t, -w / 2 + t, w / 2 - t, y, h - 0.5, 1)
        faces.rect(wall_mat, "z", d / 2 - t, -w / 2 + t, w / 2 - t, y, h - 0.5, -1)
        faces.rect(wall_mat, "x", -w / 2 + t, -d / 2 + t, d / 2 - t, y, h - 0.5, 1)
        faces.rect(wall_mat, "x", w / 2 - t, -d / 2 + t, d / 2 - t, y, h - 0.5, -1)
        faces.rect(roof, "y", y, -w / 2 + t, w / 2 - t, -d / 2 + t, d / 2 - t, 1)
    elif deck:
        faces.rect(roof, "y", h, -w / 2, w / 2, -d / 2, d / 2, 1)
    faces.lay()
    return faces


def roof_units(part, w, d, y, steel, housing, seed=0, units=2):
    """What stands on a flat roof at height y: a lift and stair housing and `units` air units."""
    fx = (-0.22, 0.18, 0.05)[seed % 3]
    fz = (0.15, -0.2, 0.25)[seed % 3]
    part.box((fx * w, y + 1.25, fz * d), (min(4.0, w * 0.25), 2.5, min(4.5, d * 0.3)), housing)
    for k, (ax, az) in enumerate(((0.25, -0.25), (-0.2, 0.3))[:units]):
        part.box((ax * w, y + 0.5, az * d), (1.6, 1.0, 1.2), steel)


def canopy(part, x, z, side, width, depth, y, mat, edge_mat):
    """An entrance canopy over a doorway on `side` ('-z' or '+z'), reaching `depth` out from the
    wall at z, `width` across, its underside at y: held from the wall, with no posts a rig could
    drive through."""
    s = 1 if side == "+z" else -1
    part.box((x, y + 0.15, z + s * depth / 2), (width, 0.3, depth), mat)
    part.box((x, y + 0.2, z + s * (depth - 0.05)), (width, 0.4, 0.1), edge_mat)


# ---- the city's blocks -----------------------------------------------------------------------

# The city's generic blocks are drawn at one plan, 24 m square with seven bays a face, and scaled
# to each block's footprint by its `Look` (0.5 to 1.5 across); their heights come per storey
# count, so a storey stays within a tenth of its 3.3 m.
CITY_PLAN = 24.0
CITY_BAYS = 7
CITY_GROUND = 4.2
CITY_STOREY = 3.3
CITY_PARAPET = 0.9


def city_height(storeys):
    return CITY_GROUND + CITY_STOREY * (storeys - 1) + CITY_PARAPET


PALETTES = {
    # wall, trim, roof, door
    "light": ((0.9, 0.76, 0.54), (0.93, 0.91, 0.86), (0.42, 0.41, 0.4), (0.3, 0.2, 0.12)),
    "grey": ((0.56, 0.58, 0.6), (0.82, 0.84, 0.86), (0.36, 0.37, 0.38), (0.15, 0.17, 0.2)),
    "brick": ((0.55, 0.24, 0.14), (0.86, 0.8, 0.68), (0.35, 0.33, 0.31), (0.22, 0.16, 0.1)),
}


def palette(name):
    wall, trim, roof, door = PALETTES[name]
    return dict(wall=hw.material("Wall", wall, roughness=0.9), trim=hw.material("Trim", trim, roughness=0.8),
                roof=hw.material("Roof", roof, roughness=0.95), door=hw.material("Door", door, roughness=0.7),
                glass=hw.material("Glass", (0.15, 0.2, 0.26), roughness=0.1),
                steel=hw.material("RoofSteel", (0.55, 0.56, 0.57), metallic=0.6, roughness=0.5))


def city_block(storeys, mats, seed=0):
    """The node `Block{storeys}`: a block of `storeys` floors on the city plan, the ground floor
    with shop windows and a door on its -z and +z faces."""
    p = hw.Part("Block%d" % storeys)
    w = d = CITY_PLAN
    h = city_height(storeys)
    rows = rows_of(storeys, CITY_STOREY, CITY_GROUND, sill=0.9, window=1.6)
    door = (1.8, 2.6, mats["door"])
    block(p, w, d, h, rows, CITY_BAYS, CITY_BAYS, mats["wall"], mats["glass"], trim=mats["trim"], roof=mats["roof"],
          doors={"-z": door, "+z": door}, shopfront=("-z", "+z"), parapet=CITY_PARAPET, frame=mats["trim"],
          sills=False)
    roof_units(p, w, d, h - CITY_PARAPET, mats["steel"], mats["trim"], seed, units=1)
    return p.finish((0, 0, 0))


def city_file(palette_name, storeys):
    hw.reset()
    mats = palette(palette_name)
    for k, s in enumerate(storeys):
        city_block(s, mats, k)
    # Every face of a city block faces out (the walls' quads are turned by hand, the rest are
    # closed boxes): one-sided, the renderer culls the faces turned away, which a block's far
    # walls, the reveals and the parapet's back would otherwise rasterise for nothing.
    for m in mats.values():
        m.use_backface_culling = True
    hw.export()
