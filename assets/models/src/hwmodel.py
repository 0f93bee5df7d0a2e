# Shared building blocks for the model scripts: bevelled hulls, lathes, extrusions and
# materials, written in the game's axes and exported as glTF binary.
#
# Run by scripts/models as: blender -b -t 1 --factory-startup --python NAME.py -- OUT.glb
#
# Every position here is in the game's vehicle space: x right, y up, z forward, metres, origin
# on the ground under the middle of the vehicle. Blender is z up with the front along -y, and
# its exporter turns that into glTF's y up; the game then negates x on load. So a game point
# (x, y, z) is Blender's (-x, -z, y).

import math
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector


def to_blender(p):
    x, y, z = p
    return Vector((-x, -z, y))


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()


_materials = {}


def material(name, color, metallic=0.0, roughness=0.6, emissive=None, alpha=1.0):
    """A metal-roughness material; `color` is linear RGB 0..1, `emissive` RGB that glows."""
    if name in _materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (color[0], color[1], color[2], 1.0)
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Roughness"].default_value = roughness
    if emissive is not None:
        bsdf.inputs["Emission"].default_value = (emissive[0], emissive[1], emissive[2], 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    _materials[name] = m
    return m


class Part:
    """One mesh node: geometry added piece by piece, each piece with its material."""

    def __init__(self, name):
        self.name = name
        self.bm = bmesh.new()
        self.mats = []
        self.pieces = 0

    def _slot(self, mat):
        if mat not in self.mats:
            self.mats.append(mat)
        return self.mats.index(mat)

    def _take(self, other, mat, smooth=False, orient=True):
        # Moves the faces of a scratch bmesh into this part with the given material. `orient`
        # turns its faces outward first; open pieces that have no outside (a flat letter) come
        # already facing their way.
        slot = self._slot(mat)
        if orient:
            other.normal_update()
            bmesh.ops.recalc_face_normals(other, faces=other.faces)
        # A lathe's bands (see there) ride along by face order: layers do not survive the merge.
        layer = other.faces.layers.int.get("band")
        bands = [f[layer] for f in other.faces] if layer else [0] * len(other.faces)
        mesh = bpy.data.meshes.new("scratch")
        other.to_mesh(mesh)
        other.free()
        first = len(self.bm.faces)
        self.bm.from_mesh(mesh)
        bpy.data.meshes.remove(mesh)
        self.bm.faces.ensure_lookup_table()
        piece = self.bm.faces.layers.int.get("piece") or self.bm.faces.layers.int.new("piece")
        band = self.bm.faces.layers.int.get("band") or self.bm.faces.layers.int.new("band")
        self.pieces += 1
        for f, b in zip(self.bm.faces[first:], bands):
            f.material_index = slot
            f.smooth = smooth
            f[piece] = self.pieces
            f[band] = b

    def box(self, centre, size, mat, bevel=0.0):
        """An axis-aligned box in game space, its edges rounded by `bevel` metres."""
        bm = bmesh.new()
        bmesh.ops.create_cube(bm, size=1.0)
        sx, sy, sz = size
        bmesh.ops.scale(bm, vec=Vector((sx, sz, sy)), verts=bm.verts)
        bmesh.ops.translate(bm, vec=to_blender(centre), verts=bm.verts)
        if bevel > 0:
            bevel = min(bevel, 0.45 * min(size))
            # Small parts are seen from afar: one chamfer; big panels get a round edge.
            bmesh.ops.bevel(bm, geom=list(bm.edges), offset=bevel, segments=2 if bevel >= 0.05 else 1,
                            affect="EDGES", profile=0.5)
        self._take(bm, mat)

    def hull(self, profile, x0, x1, mat, bevel=0.0):
        """A side profile [(z, y), ...] in game space (counter-clockwise or not) extruded across x
        from x0 to x1, edges rounded by `bevel`: cab shells, bonnets, fairings."""
        bm = bmesh.new()
        verts = [bm.verts.new(to_blender((x0, y, z))) for z, y in profile]
        face = bm.faces.new(verts)
        ext = bmesh.ops.extrude_face_region(bm, geom=[face])
        moved = [v for v in ext["geom"] if isinstance(v, bmesh.types.BMVert)]
        bmesh.ops.translate(bm, vec=Vector((-(x1 - x0), 0, 0)), verts=moved)
        if bevel > 0:
            bmesh.ops.bevel(bm, geom=list(bm.edges), offset=bevel, segments=2, affect="EDGES", profile=0.5,
                            clamp_overlap=True)
        self._take(bm, mat)

    def extrude(self, outline, axis, start, depth, mat, bevel=0.0):
        """A 2D outline [(u, v), ...] extruded along a game axis ('x', 'y' or 'z') from `start` by
        `depth`; (u, v) are the other two axes in order (x: z, y; y: x, z; z: x, y)."""
        def point(u, v, w):
            return {"x": (w, v, u), "y": (u, w, v), "z": (u, v, w)}[axis]

        bm = bmesh.new()
        verts = [bm.verts.new(to_blender(point(u, v, start))) for u, v in outline]
        face = bm.faces.new(verts)
        ext = bmesh.ops.extrude_face_region(bm, geom=[face])
        moved = [v for v in ext["geom"] if isinstance(v, bmesh.types.BMVert)]
        d = {"x": (depth, 0, 0), "y": (0, depth, 0), "z": (0, 0, depth)}[axis]
        bmesh.ops.translate(bm, vec=to_blender(d), verts=moved)
        if bevel > 0:
            bmesh.ops.bevel(bm, geom=list(bm.edges), offset=bevel, segments=1, affect="EDGES", clamp_overlap=True)
        self._take(bm, mat)

    def lathe(self, centre, axis, profile, mat, segments=16, smooth=True):
        """A profile [(along, radius), ...] turned about a game axis through `centre`: wheels,
        tanks, lamps, exhaust stacks. A radius of 0 closes the end."""
        bm = bmesh.new()
        a = {"x": Vector((1, 0, 0)), "y": Vector((0, 1, 0)), "z": Vector((0, 0, 1))}[axis]
        u = Vector((0, 1, 0)) if axis != "y" else Vector((1, 0, 0))
        w = a.cross(u)
        def ring(along, radius):
            # Fresh corners for each band, so smooth shading rounds the band about the axis only
            # and the edges between bands (a tyre's shoulder, a tank's end) stay sharp.
            n = segments if radius > 0 else 1
            pts = []
            for i in range(n):
                t = 2 * math.pi * i / segments
                p = a * along + (u * math.cos(t) + w * math.sin(t)) * radius
                pts.append(bm.verts.new(to_blender(tuple(Vector(centre) + p))))
            return pts

        band = bm.faces.layers.int.new("band")
        for k, ((a0, r0), (a1, r1)) in enumerate(zip(profile, profile[1:])):
            if r0 <= 0 and r1 <= 0:
                continue
            ring0, ring1 = ring(a0, r0), ring(a1, r1)
            for i in range(segments):
                j = (i + 1) % segments
                quad = [ring0[min(i, len(ring0) - 1)], ring0[min(j, len(ring0) - 1)], ring1[min(j, len(ring1) - 1)],
                        ring1[min(i, len(ring1) - 1)]]
                quad = [v for idx, v in enumerate(quad) if v not in quad[:idx]]
                if len(quad) >= 3:
                    bm.faces.new(quad)[band] = k + 1
        for (along, radius), k in ((profile[0], 0), (profile[-1], len(profile))):
            if radius > 0:
                bm.faces.new(ring(along, radius))[band] = k + 1
        # The bands stay apart: normals recalculated on separate pieces still face out alone.
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
        self._take(bm, mat, smooth)

    def cylinder(self, centre, axis, radius, length, mat, segments=16):
        self.lathe(centre, axis, [(-length / 2, 0), (-length / 2, radius), (length / 2, radius), (length / 2, 0)],
                   mat, segments, smooth=False)

    def finish(self, position=(0, 0, 0), parent=None):
        """Makes the node, its mesh's origin at `position` (game space, relative to `parent`)."""
        shift = to_blender(position)
        bmesh.ops.translate(self.bm, vec=-shift, verts=self.bm.verts)
        bmesh.ops.triangulate(self.bm, faces=self.bm.faces, quad_method="FIXED", ngon_method="EAR_CLIP")
        # Bevels keep their faces in sets ordered by memory address, so the order of faces and
        # the last bits of their corners change from run to run. Rebuilt from sorted, rounded
        # triangles the file comes out byte-identical.
        piece = self.bm.faces.layers.int.get("piece")
        band = self.bm.faces.layers.int.get("band")
        tris = []
        for f in self.bm.faces:
            cos = [tuple(round(c, 4) + 0.0 for c in v.co) for v in f.verts]
            k = cos.index(min(cos))
            cos = cos[k:] + cos[:k]
            tris.append((f[piece] if piece else 0, f[band] if band else 0, f.material_index, f.smooth, cos))
        tris.sort()
        self.bm.free()
        self.bm = bmesh.new()
        verts = {}
        for p, b, mat, smooth, cos in tris:
            vs = []
            for co in cos:
                if (p, b, co) not in verts:
                    verts[(p, b, co)] = self.bm.verts.new(co)
                vs.append(verts[(p, b, co)])
            if len(set(vs)) < 3 or self.bm.faces.get(vs) is not None:
                continue
            f = self.bm.faces.new(vs)
            f.material_index = mat
            f.smooth = smooth
        mesh = bpy.data.meshes.new(self.name)
        self.bm.to_mesh(mesh)
        self.bm.free()
        for m in self.mats:
            mesh.materials.append(m)
        obj = bpy.data.objects.new(self.name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        place(obj, position, parent)
        return obj


def place(obj, position, parent=None):
    if parent is not None:
        obj.parent = parent
        obj.matrix_parent_inverse = Matrix.Identity(4)
    obj.location = to_blender(position)


def empty(name, position, parent=None):
    """A node without a mesh: a point the game finds by name (hitches, lamp points)."""
    obj = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(obj)
    place(obj, position, parent)
    return obj


def instance(name, mesh_obj, position, parent=None, mirror=False):
    """Another node sharing `mesh_obj`'s mesh; `mirror` turns it half round the vertical axis."""
    obj = bpy.data.objects.new(name, mesh_obj.data)
    bpy.context.scene.collection.objects.link(obj)
    place(obj, position, parent)
    if mirror:
        obj.rotation_euler = (0, 0, math.pi)
    return obj


def output_path():
    argv = sys.argv
    if "--" not in argv or argv.index("--") + 1 >= len(argv):
        raise SystemExit("usage: blender -b --factory-startup --python NAME.py -- OUT.glb")
    return argv[argv.index("--") + 1]


def export(path=None):
    bpy.ops.export_scene.gltf(filepath=path or output_path(), export_format="GLB", export_yup=True,
                              export_apply=False, export_texcoords=False, export_normals=True,
                              export_tangents=False, export_materials="EXPORT", export_colors=False,
                              export_cameras=False, export_lights=False, export_extras=False,
                              export_animations=False, export_skins=False, export_morph=False,
                              use_selection=False)


# ---- the garage trucks' kit ------------------------------------------------------------------

RUBBER = dict(color=(0.03, 0.03, 0.03), roughness=0.9)


def wheel_names(wheels):
    """Node names for preset wheels [(x, y, z, radius), ...]: axles from the front, F, F2, ...
    ahead of the middle and R, R2, ... behind it; L is the game's -x side."""
    zs = sorted({w[2] for w in wheels}, reverse=True)
    front = [z for z in zs if z >= 0]
    rear = [z for z in zs if z < 0]
    names = []
    for x, y, z, r in wheels:
        if z >= 0:
            k = front.index(z)
            axle = "F" + (str(k + 1) if k else "")
        else:
            k = rear.index(z)
            axle = "R" + (str(k + 1) if k else "")
        names.append("Wheel_" + axle + ("L" if x < 0 else "R"))
    return names


def wheel_mesh(name, radius, width, rim_mat, dual=False, segments=14):
    """A tyre with its rim and hub, turning about x, its hub face on +x (the right side)."""
    tyre = material("Tyre", **RUBBER)
    hub = material("Hub", (0.2, 0.2, 0.21), metallic=0.8, roughness=0.35)
    p = Part(name)
    w = width / 2
    r = radius
    p.lathe((0, 0, 0), "x", [(-w, r * 0.62), (-w, r * 0.9), (-w * 0.7, r), (w * 0.7, r), (w, r * 0.9),
                             (w, r * 0.62)], tyre, segments)
    p.lathe((0, 0, 0), "x", [(-w * 0.95, 0.0), (-w * 0.95, r * 0.63), (w * 0.8, r * 0.63), (w * 1.01, r * 0.6),
                             (w * 1.01, 0.0)], rim_mat, segments, smooth=False)
    p.lathe((0, 0, 0), "x", [(w * 1.02, r * 0.22), (w * 1.12, r * 0.18), (w * 1.14, 0.0)], hub, 8, smooth=False)
    return p


def arch(z, y, inner, outer, steps=8):
    """A mudguard's side profile [(z, y), ...]: a band over a wheel centred at (z, y), from a
    little ahead of it over the top to a little behind."""
    angles = [math.radians(15 + 150 * i / steps) for i in range(steps + 1)]
    outside = [(z + outer * math.cos(a), y + outer * math.sin(a)) for a in angles]
    inside = [(z + inner * math.cos(a), y + inner * math.sin(a)) for a in reversed(angles)]
    return outside + inside


def truck(spec):
    """Builds a garage truck from a spec dict (see the truck scripts) and exports it."""
    reset()
    paint = material("Paint", spec["paint"], metallic=0.35, roughness=0.3)
    accent = material("Accent", spec["accent"], metallic=0.3, roughness=0.35)
    chassis_mat = material("Chassis", spec.get("chassis", (0.05, 0.05, 0.055)), metallic=0.2, roughness=0.7)
    chrome = material("Chrome", (0.85, 0.86, 0.88), metallic=1.0, roughness=0.12)
    rim = material("Rim", spec.get("rim", (0.8, 0.8, 0.82)), metallic=0.9, roughness=0.25)
    glass = material("Glass", (0.12, 0.16, 0.2), metallic=0.0, roughness=0.05, alpha=0.45)
    black = material("Trim", (0.02, 0.02, 0.02), roughness=0.6)
    lamp = material("Headlamp", (0.9, 0.9, 0.85), roughness=0.1, emissive=(1.0, 0.95, 0.8))
    tail = material("TailLamp", (0.6, 0.02, 0.02), roughness=0.2, emissive=(0.9, 0.05, 0.03))
    amber = material("MarkerLamp", (0.9, 0.45, 0.05), roughness=0.2, emissive=(1.0, 0.5, 0.05))

    wheels = spec["wheels"]
    half = spec["width"] / 2
    cab_rear, cab_front = spec["cab_z"]
    cab_floor, cab_roof = spec["cab_y"]
    style = spec["style"]
    rear_end = spec["rear"]
    rail_y = spec.get("rail_y", 0.95)
    bonnet = spec.get("bonnet")

    root = empty(spec["name"], (0, 0, 0))

    # The body: one node, so most of the truck is a single draw per material.
    body = Part("Body")
    front = bonnet[1] if bonnet else cab_front
    body.box((0.45, rail_y, (front + rear_end) / 2 - 0.1), (0.14, 0.3, front - rear_end - 0.2), chassis_mat)
    body.box((-0.45, rail_y, (front + rear_end) / 2 - 0.1), (0.14, 0.3, front - rear_end - 0.2), chassis_mat)
    for z in spec.get("crossmembers", []):
        body.box((0, rail_y, z), (0.8, 0.2, 0.12), chassis_mat)

    # Cab shell, in side view: the styles differ in how the front meets the roof.
    h = cab_roof - cab_floor
    if style == "flat":
        profile = [(cab_rear, cab_floor), (cab_front, cab_floor), (cab_front, cab_roof - 0.1),
                   (cab_front - 0.12, cab_roof), (cab_rear, cab_roof)]
    elif style == "sloped":
        profile = [(cab_rear, cab_floor), (cab_front, cab_floor), (cab_front, cab_floor + h * 0.45),
                   (cab_front - 0.35, cab_roof - 0.05), (cab_front - 0.55, cab_roof), (cab_rear, cab_roof)]
    else:  # behind a bonnet
        profile = [(cab_rear, cab_floor), (cab_front, cab_floor), (cab_front, cab_floor + h * 0.42),
                   (cab_front - 0.25, cab_roof), (cab_rear, cab_roof)]
    body.hull(profile, -half, half, paint, bevel=0.08)
    # Windscreen and side windows, standing a little proud of the shell.
    ws_lo, ws_hi = cab_floor + h * 0.5, cab_roof - 0.15
    if style == "flat":
        body.box((0, (ws_lo + ws_hi) / 2, cab_front + 0.01), (spec["width"] - 0.25, ws_hi - ws_lo, 0.04), glass)
    else:
        slope_front = cab_front if style == "bonnet" else cab_front - 0.05
        body.hull([(slope_front - 0.02, ws_lo), (slope_front + 0.03, ws_lo),
                   (slope_front - (0.22 if style == "bonnet" else 0.3), ws_hi + 0.05),
                   (slope_front - (0.27 if style == "bonnet" else 0.35), ws_hi + 0.05)],
                  -half + 0.12, half - 0.12, glass)
    door_front = cab_front - (0.45 if style != "flat" else 0.15)
    for side in (-1, 1):
        body.box((side * (half + 0.005), (ws_lo + ws_hi) / 2, (door_front + cab_rear + 0.5) / 2),
                 (0.03, ws_hi - ws_lo - 0.05, door_front - cab_rear - 0.7), glass)
        # Door seam and handle.
        body.box((side * (half + 0.01), cab_floor + h * 0.35, door_front - 0.3), (0.03, 0.05, 0.2), chrome)
        # Steps under the door.
        for k, y in enumerate(spec.get("steps", [0.55, 0.95])):
            body.box((side * (half - 0.12), y, (cab_rear + door_front) / 2), (0.3, 0.06, 0.55), chrome)
        # Mirrors on arms.
        mz = (cab_front if style == "flat" else cab_front - 0.3) - 0.05
        body.box((side * (half + 0.2), ws_hi - 0.05, mz), (0.4, 0.05, 0.05), black)
        body.box((side * (half + 0.4), ws_hi - 0.3, mz), (0.06, 0.55, 0.25), black, bevel=0.02)
        body.box((side * (half + 0.37), ws_hi - 0.3, mz + 0.0), (0.02, 0.5, 0.2), chrome)
    # Accent stripe along the cab sides and the paint's second colour on the lower front.
    for side in (-1, 1):
        body.box((side * (half + 0.012), cab_floor + h * 0.2, (cab_front + cab_rear) / 2 - 0.05),
                 (0.02, 0.14, cab_front - cab_rear - 0.3), accent)

    # The face: a grille, headlamps and a bumper on the cab or on the bonnet.
    if bonnet:
        b_top, b_front = bonnet
        nose = [(cab_front - 0.05, cab_floor), (b_front, cab_floor), (b_front, b_top - 0.15), (b_front - 0.3, b_top),
                (cab_front - 0.05, b_top + 0.08)]
        body.hull(nose, -half + 0.2, half - 0.2, paint, bevel=0.07)
        face_z, face_lo, face_hi, face_w = b_front, cab_floor + 0.05, b_top - 0.15, spec["width"] - 0.75
        # Front mudguards over the steered wheels.
        for x, y, z, r in wheels:
            if z > 0:
                s = 1 if x > 0 else -1
                body.hull(arch(z, y, r + 0.06, r + 0.14), s * (abs(x) - 0.22), s * (abs(x) + 0.2), paint)
    else:
        face_z, face_lo, face_hi, face_w = cab_front, cab_floor + 0.1, ws_lo - 0.1, spec["width"] - 0.9
        # Wheel arches under the cab.
        for x, y, z, r in wheels:
            if z > 0:
                s = 1 if x > 0 else -1
                body.box((s * (abs(x) - 0.02), y + r + 0.08, z), (0.42, 0.06, 2 * r + 0.25), black, bevel=0.02)
    gz = face_z + 0.03
    body.box((0, (face_lo + face_hi) / 2, gz), (face_w, face_hi - face_lo, 0.05), black)
    bars = spec.get("grille_bars", 5)
    for i in range(bars):
        y = face_lo + (i + 0.5) * (face_hi - face_lo) / bars
        body.box((0, y, gz + 0.03), (face_w, 0.05, 0.03), chrome if spec.get("chrome_grille", True) else accent)
    body.box((0, face_hi + 0.02, gz + 0.02), (face_w + 0.06, 0.06, 0.06), chrome)
    lamp_y = spec.get("lamp_y", face_lo + 0.05)
    for side in (-1, 1):
        lx = side * (half - 0.35 if not bonnet else half - 0.45)
        body.box((lx, lamp_y, gz + 0.02), (0.42, 0.2, 0.06), chrome, bevel=0.02)
        body.box((lx, lamp_y, gz + 0.055), (0.36, 0.15, 0.02), lamp)
        body.box((side * (half - 0.08), lamp_y, gz + 0.04), (0.1, 0.12, 0.04), amber)
    bumper_y = spec.get("bumper_y", 0.7)
    body.box((0, bumper_y, face_z + 0.12), (spec["width"] + 0.04, 0.32, 0.22), spec.get("bumper_mat") == "paint"
             and paint or chrome, bevel=0.05)
    body.box((0, bumper_y - 0.2, face_z + 0.1), (spec["width"] - 0.3, 0.1, 0.16), black)
    # Roof: marker lamps, a fairing or a light bar.
    for i in range(5):
        body.box(((i - 2) * 0.3, cab_roof + 0.03, cab_front - 0.25), (0.12, 0.05, 0.08), amber)
    if spec.get("fairing"):
        fh = spec["fairing"]
        body.hull([(cab_rear, cab_roof - 0.02), (cab_front - 0.6, cab_roof - 0.02), (cab_rear + 0.35, cab_roof + fh)],
                  -half + 0.08, half - 0.08, paint, bevel=0.05)
    if spec.get("sleeper"):
        body.box((0, (cab_floor + cab_roof) / 2, cab_rear - 0.3), (spec["width"] - 0.1, h - 0.1, 0.6), paint, 0.06)
    if spec.get("visor"):
        body.box((0, cab_roof - 0.05, cab_front + 0.12), (spec["width"] - 0.1, 0.05, 0.3), accent)

    # Behind the cab: exhaust stacks, fuel tanks, air tanks, battery box, the fifth wheel.
    back = cab_rear - (0.6 if spec.get("sleeper") else 0.0)
    for side in spec.get("stacks", (-1, 1)):
        sx = side * (half - 0.15)
        top = cab_roof + spec.get("stack_rise", 0.35)
        body.lathe((sx, 0, back - 0.15), "y", [(rail_y, 0.09), (top, 0.08), (top, 0.0)], chrome, 8)
        body.box((sx, (rail_y + top) / 2 + 0.3, back - 0.15 + 0.0), (0.22, 0.8, 0.22), black if False else chrome,
                 bevel=0.02) if spec.get("heat_shields") else None
    tank_r = spec.get("tank_r", 0.3)
    tz0, tz1 = spec["tank_z"]
    for side in spec.get("tanks", (-1, 1)):
        tx = side * (0.52 + tank_r)
        ty = rail_y - 0.05
        body.lathe((tx, ty, (tz0 + tz1) / 2), "z",
                   [(-(tz1 - tz0) / 2, 0.0), (-(tz1 - tz0) / 2, tank_r * 0.9), (-(tz1 - tz0) / 2 + 0.05, tank_r),
                    ((tz1 - tz0) / 2 - 0.05, tank_r), ((tz1 - tz0) / 2, tank_r * 0.9), ((tz1 - tz0) / 2, 0.0)],
                   chrome if spec.get("chrome_tanks", True) else chassis_mat, 10)
        body.box((tx, ty + tank_r + 0.02, tz0 + 0.25), (0.12, 0.04, 0.12), black)
        for z in (tz0 + 0.15, tz1 - 0.15):
            body.box((tx, ty, z), (2 * tank_r + 0.06, 2 * tank_r + 0.04, 0.05), black)
    hz = spec.get("hitch_z", -2.6)
    body.cylinder((0, 1.12, hz), "y", 0.55, 0.12, chassis_mat, 16)
    body.box((0, 1.03, hz), (1.2, 0.12, 1.2), chassis_mat)
    # Rear: mudguards over every rear axle, lamps and a light bar.
    for x, y, z, r in wheels:
        if z < 0:
            s = 1 if x > 0 else -1
            body.box((s * abs(x), y + r + 0.1, z), (0.45, 0.04, 2 * r + 0.2), black)
    for side in (-1, 1):
        body.box((side * (half - 0.25), 0.85, rear_end - 0.02), (0.35, 0.15, 0.06), tail)
    body.box((0, rail_y, rear_end), (spec["width"] - 0.2, 0.2, 0.08), chassis_mat)
    # The truck's own extras, from its script.
    for extra in spec.get("extras", []):
        extra(body, dict(paint=paint, accent=accent, chrome=chrome, chassis=chassis_mat, black=black, glass=glass,
                         lamp=lamp, tail=tail, amber=amber))
    body.finish((0, 0, 0), root)

    # Wheels: one mesh per side, each a node at its preset place.
    radius = wheels[0][3]
    right = wheel_mesh("WheelMesh", radius, spec.get("tyre_width", 0.34), rim).finish((0, 0, 0))
    bpy.data.objects.remove(right)  # keep the mesh, not the node
    mesh = bpy.data.meshes["WheelMesh"]
    for name, (x, y, z, r) in zip(wheel_names(wheels), wheels):
        obj = bpy.data.objects.new(name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        place(obj, (x, y, z), root)
        if x < 0:
            obj.rotation_euler = (0, 0, math.pi)

    # Points the game hangs lights and trailers on.
    empty("Hitch", (0, 1.2, hz), root)
    for side, tag in ((-1, "L"), (1, "R")):
        lx = side * (half - 0.35 if not bonnet else half - 0.45)
        empty("HeadlightPoint" + tag, (lx, lamp_y, gz + 0.1), root)
        empty("TailLightPoint" + tag, (side * (half - 0.25), 0.85, rear_end - 0.06), root)
    empty("DriverEye", spec.get("eye", (-0.6, 2.6, 2.9)), root)
    export()
