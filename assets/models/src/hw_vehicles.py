# Building blocks for the job vehicles and the traffic: cars and vans on one body builder, the
# forklifts and the army tank. Written on hwmodel's parts, in the game's vehicle space (x right,
# y up, z forward, origin on the ground under the middle of the vehicle).
import math

import bmesh
import bpy
from mathutils import Vector

import hwmodel as hw


def band(z, y, inner, outer, a0, a1, steps):
    """A curved band's side profile [(z, y), ...] about (z, y) from angle a0 to a1 (degrees, 0
    ahead, 90 up): the ends of a tank's track."""
    angles = [math.radians(a0 + (a1 - a0) * i / steps) for i in range(steps + 1)]
    outside = [(z + outer * math.cos(a), y + outer * math.sin(a)) for a in angles]
    inside = [(z + inner * math.cos(a), y + inner * math.sin(a)) for a in reversed(angles)]
    return outside + inside


def slab(part, a, b, thickness, x0, x1, mat):
    """A thin plate across x from x0 to x1 whose side view runs from a to b ((z, y) points):
    windscreens, rear screens, pillars."""
    dz, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dz, dy)
    oz, oy = -dy / n * thickness, dz / n * thickness
    part.hull([a, b, (b[0] + oz, b[1] + oy), (a[0] + oz, a[1] + oy)], x0, x1, mat)


def chamfered_hull(part, profile, x0, x1, mat, bevel):
    """Like Part.hull, a side profile [(z, y), ...] extruded across x, but its edges cut by one
    flat chamfer: a car's body has many edges, and a street many cars."""
    bm = bmesh.new()
    verts = [bm.verts.new(hw.to_blender((x0, y, z))) for z, y in profile]
    face = bm.faces.new(verts)
    ext = bmesh.ops.extrude_face_region(bm, geom=[face])
    moved = [v for v in ext["geom"] if isinstance(v, bmesh.types.BMVert)]
    bmesh.ops.translate(bm, vec=Vector((-(x1 - x0), 0, 0)), verts=moved)
    bmesh.ops.bevel(bm, geom=list(bm.edges), offset=bevel, segments=1, affect="EDGES", clamp_overlap=True)
    part._take(bm, mat)


def place_wheels(root, wheels, mesh_for, names=None):
    """Wheel nodes at the preset's wheels [(x, y, z, radius), ...], each sharing the mesh made by
    `mesh_for(radius)` for its radius; the left ones turned half round so their hubs face out."""
    names = names or hw.wheel_names(wheels)
    meshes = {}
    for name, (x, y, z, r) in zip(names, wheels):
        if r not in meshes:
            obj = mesh_for(r).finish((0, 0, 0))
            meshes[r] = obj.data
            bpy.data.objects.remove(obj)
        obj = bpy.data.objects.new(name, meshes[r])
        bpy.context.scene.collection.objects.link(obj)
        hw.place(obj, (x, y, z), root)
        if x < 0:
            obj.rotation_euler = (0, 0, math.pi)


def sill_line(z0, z1, sill, wheels, clearance=0.07, steps=6):
    """The bottom of a side view [(z, y), ...] from z0 back to z1 forward along `sill`, over
    each wheel between them in an arch (clipped at the sill)."""
    pts = [(z0, sill)]

    def add(p):
        if abs(p[0] - pts[-1][0]) > 1e-6 or abs(p[1] - pts[-1][1]) > 1e-6:
            pts.append(p)

    for z, y, r in sorted({(w[2], w[1], w[3]) for w in wheels if z0 < w[2] < z1}):
        ar = r + clearance
        add((z - ar, sill))
        for i in range(steps + 1):
            a = math.pi - math.pi * i / steps
            add((z + ar * math.cos(a), max(sill, y + ar * math.sin(a))))
        add((z + ar, sill))
    add((z1, sill))
    return pts


def arched_sill(length, sill, wheels, clearance=0.07, steps=5):
    """The bottom of a car's side view: from the rear bumper along the sills, over each wheel in
    an arch, to the nose (the belt line back from the nose closes it)."""
    return sill_line(-length / 2 + 0.05, length / 2 - 0.05, sill, wheels, clearance, steps)


CAR_KIT = {}


def car_materials(paint, trim=(0.03, 0.03, 0.035), metallic=0.45, roughness=0.28):
    return dict(
        paint=hw.material("Paint", paint, metallic=metallic, roughness=roughness),
        trim=hw.material("Trim", trim, roughness=0.6),
        glass=hw.material("Glass", (0.04, 0.06, 0.08), metallic=0.0, roughness=0.05),
        chrome=hw.material("Chrome", (0.85, 0.86, 0.88), metallic=1.0, roughness=0.15),
        lamp=hw.material("Headlamp", (0.9, 0.9, 0.85), roughness=0.1, emissive=(1.0, 0.95, 0.8)),
        tail=hw.material("TailLamp", (0.6, 0.02, 0.02), roughness=0.2, emissive=(0.9, 0.05, 0.03)),
        amber=hw.material("MarkerLamp", (0.9, 0.45, 0.05), roughness=0.2, emissive=(1.0, 0.5, 0.05)),
        plate=hw.material("Plate", (0.85, 0.85, 0.8), roughness=0.5),
        rim=hw.material("Rim", (0.7, 0.71, 0.74), metallic=0.9, roughness=0.25),
    )


def light_wheel(name, radius, width, rim_mat, segments=9):
    """A car's wheel, light on triangles since a street holds many: a closed tyre with a round
    tread and a shallow silver cone for the rim on its outer face, turning about x, its hub face
    on +x (the right side)."""
    tyre = hw.material("Tyre", **hw.RUBBER)
    p = hw.Part(name)
    w, r = width / 2, radius
    p.lathe((0, 0, 0), "x", [(-w, r * 0.85), (-w * 0.6, r), (w * 0.6, r), (w, r * 0.85)], tyre, segments)
    p.lathe((0, 0, 0), "x", [(w + 0.004, r * 0.62), (w + 0.02, 0.0)], rim_mat, segments, smooth=False)
    return p


def car_wheel(rim):
    return lambda r: light_wheel("WheelMesh%d" % round(r * 100), r, 0.24, rim)


def car(spec):
    """A car from a spec dict: `name`, `paint`, `wheels` (the preset's), `length`, `width`,
    `shape` ("sports", "sedan"), `roof` (height), `extras` [f(body, m, spec)], `wheel_nodes`
    (False: the tyres are part of the body, for wrecks), `nodes` [f(m, spec)] that add roots of
    their own after the body and `door_nodes` (the sides, -1 or 1, whose door handle such a root
    draws). Exported to the output path."""
    hw.reset()
    m = car_materials(spec["paint"], metallic=spec.get("metallic", 0.45), roughness=spec.get("roughness", 0.28))
    m.update({k: hw.material(k, *v) for k, v in spec.get("materials", {}).items()})
    wheels = spec["wheels"]
    L, W = spec["length"], spec["width"]
    half, hw_ = L / 2, W / 2
    sill = spec.get("sill", 0.28)
    roof = spec["roof"]
    sports = spec["shape"] == "sports"
    belt_y = spec.get("belt", 0.95 if sports else 1.0)
    nose_y = belt_y - (0.3 if sports else 0.22)
    # The screen's foot, the roof's front and back, the rear screen's foot (z).
    ws, rf, rr, rs = spec.get("glasshouse", (0.75, 0.05, -1.1, -1.55) if sports else (0.95, 0.25, -1.0, -1.45))
    root = hw.empty(spec["name"], (0, 0, 0))
    body = hw.Part("Body")

    belt = [(half, nose_y - 0.15), (half - 0.05, nose_y), (half - 0.35, nose_y + 0.06), (ws, belt_y),
            (-half + 0.25, belt_y + 0.02), (-half, belt_y - 0.12), (-half, sill + 0.12)]
    chamfered_hull(body, arched_sill(L, sill, wheels) + belt, -hw_, hw_, m["paint"], 0.04)
    # The glasshouse: tinted glass all round under a painted roof, pillars between the panes.
    g = hw_ - 0.12
    body.hull([(ws, belt_y - 0.01), (rf, roof - 0.04), (rr, roof - 0.04), (rs, belt_y - 0.01)], -g, g, m["glass"])
    body.hull([(rf + 0.02, roof - 0.05), (rf - 0.1, roof), (rr + 0.08, roof), (rr - 0.03, roof - 0.05)],
              -g - 0.02, g + 0.02, m["paint"])
    for s in (-1, 1):
        x0, x1 = sorted((s * (g - 0.1), s * (g + 0.01)))
        slab(body, (ws, belt_y), (rf, roof - 0.04), 0.05, x0, x1, m["paint"])  # A pillars
        slab(body, (rs, belt_y), (rr, roof - 0.04), 0.07, x0, x1, m["paint"])  # C pillars
        bz = (ws + rs) / 2 + 0.1
        body.box((s * (g - 0.03), (belt_y + roof) / 2 - 0.02, bz), (0.08, roof - belt_y - 0.04, 0.09), m["paint"])
        # Door seams, handles, the mirror.
        for z in (bz + 0.02, bz - 0.95) if not sports else (bz + 0.02,):
            body.box((s * (hw_ + 0.004), (sill + belt_y) / 2 + 0.04, z), (0.01, belt_y - sill - 0.15, 0.02),
                     m["trim"])
        if s not in spec.get("door_nodes", ()):  # a door node of its own carries that side's handle
            body.box((s * (hw_ + 0.01), belt_y - 0.1, bz - 0.15), (0.02, 0.03, 0.14), m["trim"])
        body.box((s * (g + 0.04), belt_y + 0.02, ws - 0.15), (0.06, 0.05, 0.05), m["trim"])
        body.box((s * (hw_ + 0.02), belt_y + 0.07, ws - 0.15), (0.12, 0.1, 0.12), m["paint"], bevel=0.02)
    # The face: grille, lamps, bumper and plate; the tail: lamps, bumper and plate.
    face = half
    body.box((0, nose_y - 0.22, face - 0.01), (W * 0.45, 0.16 if sports else 0.2, 0.04), m["trim"])
    body.box((0, sill + 0.08, face + 0.03), (W + 0.02, 0.18, 0.12), m.get("bumper", m["trim"]), bevel=0.04)
    body.box((0, sill + 0.1, face + 0.1), (0.5, 0.11, 0.01), m["plate"])
    body.box((0, sill + 0.08, -half - 0.03), (W + 0.02, 0.18, 0.12), m.get("bumper", m["trim"]), bevel=0.04)
    body.box((0, belt_y - 0.35, -half - 0.005), (0.5, 0.11, 0.01), m["plate"])
    for s in (-1, 1):
        body.box((s * (hw_ - 0.3), nose_y - 0.06, face - 0.08), (0.42, 0.1 if sports else 0.14, 0.18), m["lamp"])
        body.box((s * (hw_ - 0.22), belt_y - 0.1, -half + 0.005), (0.36, 0.12, 0.04), m["tail"])
    for extra in spec.get("extras", []):
        extra(body, m, spec)
    body.finish((0, 0, 0), root)
    # Further roots the scenes hang on parts of their own (the taxi's door).
    for node in spec.get("nodes", []):
        node(m, spec)

    if spec.get("wheel_nodes", True):
        place_wheels(root, wheels, car_wheel(m["rim"]))
        # Points the game may hang lamps on.
        for s, tag in ((-1, "L"), (1, "R")):
            hw.empty("HeadlightPoint" + tag, (s * (hw_ - 0.3), nose_y - 0.06, face + 0.02), root)
            hw.empty("TailLightPoint" + tag, (s * (hw_ - 0.22), belt_y - 0.1, -half - 0.02), root)
    hw.export()


def car_wheels(x, y, z_front, z_rear, r):
    return [(-x, y, z_front, r), (x, y, z_front, r), (-x, y, z_rear, r), (x, y, z_rear, r)]


# Preset wheels (assets/vehicles/*.json), so the nodes sit exactly where the physics puts them.
SPORTS_WHEELS = car_wheels(0.8, 0.33, 1.35, -1.3, 0.33)
POLICE_WHEELS = car_wheels(0.8, 0.34, 1.4, -1.4, 0.34)


def spoiler(body, m, spec):
    half = spec["length"] / 2
    body.hull([(-half + 0.45, 1.18), (-half + 0.05, 1.22), (-half + 0.02, 1.17), (-half + 0.42, 1.15)],
              -spec["width"] / 2 + 0.08, spec["width"] / 2 - 0.08, m["paint"])
    for s in (-1, 1):
        body.box((s * 0.6, 1.06, -half + 0.22), (0.06, 0.2, 0.14), m["trim"])


def racing_stripes(body, m, spec):
    stripe = hw.material("Stripe", spec.get("stripe", (0.92, 0.92, 0.92)), metallic=0.3, roughness=0.3)
    half = spec["length"] / 2
    for x in (-0.18, 0.18):
        # Over the bonnet, following its rise to the screen.
        slab(body, (half - 0.33, spec.get("belt", 0.95) - 0.235), (0.75, spec.get("belt", 0.95) + 0.005), 0.01,
             x - 0.07, x + 0.07, stripe)
        body.box((x, spec["roof"] + 0.001, -0.5), (0.14, 0.01, 1.0), stripe)


def sports_car(name, paint, stripe=(0.92, 0.92, 0.92)):
    car({"name": name, "paint": paint, "stripe": stripe, "wheels": SPORTS_WHEELS, "length": 4.3, "width": 1.8,
         "shape": "sports", "roof": 1.22, "sill": 0.22, "metallic": 0.55, "roughness": 0.22,
         "extras": [spoiler, racing_stripes]})


# ---- the forklift ----------------------------------------------------------------------------

def forklift(spec):
    """A counterbalanced forklift: body, counterweight, overhead guard and the mast under the root
    `spec["name"]`, and the carriage with its two forks as a second root (`ForkCarriage`, drawn
    about the carriage's foot), so the levels that lift the forks move the model's. Wheels at the
    preset's (drive wheels in front)."""
    hw.reset()
    paint = hw.material("Paint", spec["paint"], metallic=0.2, roughness=0.45)
    dark = hw.material("Frame", (0.07, 0.07, 0.08), metallic=0.3, roughness=0.6)
    steel = hw.material("Steel", (0.45, 0.47, 0.5), metallic=0.7, roughness=0.35)
    seat = hw.material("Seat", (0.05, 0.05, 0.05), roughness=0.8)
    beacon = hw.material("Beacon", (1.0, 0.5, 0.05), roughness=0.2, emissive=(1.0, 0.45, 0.02))
    lamp = hw.material("Headlamp", (0.9, 0.9, 0.85), roughness=0.1, emissive=(1.0, 0.95, 0.8))
    tail = hw.material("TailLamp", (0.6, 0.02, 0.02), roughness=0.2, emissive=(0.9, 0.05, 0.03))
    rim = hw.material("Rim", (0.75, 0.6, 0.1), metallic=0.4, roughness=0.4)
    wheels = spec["wheels"]
    mast_z = spec["mast_z"]
    root = hw.empty(spec["name"], (0, 0, 0))
    body = hw.Part("Body")
    # The chassis in side view: low in front between the drive wheels, a step up for the seat,
    # the rounded counterweight at the back.
    body.hull([(0.95, 0.25), (0.95, 0.75), (0.55, 1.1), (-0.2, 1.15), (-0.55, 1.3), (-1.05, 1.3), (-1.05, 0.25)],
              -0.55, 0.55, paint, bevel=0.05)
    body.hull([(-1.0, 0.2), (-1.0, 1.25), (-1.3, 1.22), (-1.45, 1.0), (-1.5, 0.5), (-1.4, 0.2)], -0.62, 0.62, dark,
              bevel=0.06)
    for x, y, z, r in wheels:
        s = 1 if x > 0 else -1
        body.hull(hw.arch(z, y, r + 0.03, r + 0.08, 6), s * 0.47, s * (abs(x) + 0.16), dark)
    # Seat, steering column and wheel, the dashboard.
    body.box((0, 1.35, -0.45), (0.5, 0.1, 0.5), seat, bevel=0.03)
    body.hull([(-0.65, 1.4), (-0.6, 1.95), (-0.7, 1.95), (-0.75, 1.4)], -0.25, 0.25, seat)
    slab(body, (0.55, 1.1), (0.35, 1.75), 0.05, -0.03, 0.03, dark)
    # Overhead guard: four posts and a slatted roof.
    top = 2.7
    for x in (-0.52, 0.52):
        slab(body, (0.62, 1.1), (0.45, top), 0.07, x - 0.035, x + 0.035, dark)
        body.box((x, (1.3 + top) / 2, -1.0), (0.07, top - 1.3, 0.07), dark)
    body.box((0, top, -0.25), (1.12, 0.06, 1.55), dark)
    for i in range(5):
        body.box((0, top + 0.04, -0.9 + i * 0.32), (1.1, 0.04, 0.06), dark)
    body.lathe((0, top + 0.04, -0.85), "y", [(0, 0.0), (0, 0.08), (0.14, 0.08), (0.16, 0.0)], beacon, 8)
    for x in (-0.52, 0.52):
        body.box((x, 1.5, 0.92), (0.12, 0.09, 0.14), lamp)
        body.box((x, 1.0, -1.45), (0.12, 0.08, 0.06), tail)
    body.finish((0, 0, 0), root)
    # The mast, a node of its own: two channels, a cross head, the lift cylinder and the chains.
    mh = spec["mast_height"]
    mast = hw.Part("Mast")
    for x in (-0.4, 0.4):
        mast.box((x, 0.25 + mh / 2, mast_z), (0.12, mh, 0.15), steel)
        mast.box((x * 0.82, 0.25 + mh / 2 - 0.1, mast_z + 0.05), (0.08, mh - 0.3, 0.06), dark)
    mast.box((0, 0.25 + mh - 0.06, mast_z), (0.92, 0.12, 0.15), steel)
    mast.box((0, 0.5, mast_z), (0.92, 0.1, 0.12), steel)
    mast.lathe((0, 0, mast_z - 0.12), "y", [(0.3, 0.0), (0.3, 0.06), (0.25 + mh - 0.4, 0.06),
                                           (0.25 + mh - 0.4, 0.0)], dark, 8, smooth=False)
    mast.finish((0, 0.25, mast_z), root)
    # The steering wheel, a node of its own sitting on its column.
    sw = hw.Part("SteeringWheelMesh")
    sw.lathe((0, 0, 0), "y", [(0, 0.0), (0, 0.17), (0.035, 0.17), (0.035, 0.0)], seat, 12, smooth=False)
    swo = sw.finish((0, 1.77, 0.36), root)
    swo.name = "SteeringWheel"
    swo.rotation_euler = (math.radians(30), 0, 0)

    # The carriage and forks: a second root, so the vehicle (which names its root) leaves it out
    # and the `Forks` object the levels lift draws it about its own place.
    fz = spec["forks_at"]
    forks = hw.Part("ForkCarriage")
    fy, fzz = fz[1], fz[2]
    forks.box((0, fy + 0.3, fzz + 0.02), (1.0, 0.6, 0.08), dark)
    for i in range(4):
        forks.box((0, fy + 0.65 + i * 0.25, fzz), (0.9, 0.05, 0.05), dark)
    for x in (-0.3, 0.3):
        forks.box((x, fy + 0.35, fzz + 0.08), (0.12, 0.7, 0.06), steel)
        forks.box((x, fy, fzz + 0.08 + spec["fork_length"] / 2), (0.12, 0.06, spec["fork_length"]), steel)
    forks.finish(fz)

    place_wheels(root, wheels, lambda r: light_wheel("WheelMesh%d" % round(r * 100), r, 0.26, rim))
    hw.export()


# ---- the army tank ---------------------------------------------------------------------------

def tank(spec):
    """The army tank: hull, turret with its barrel (the `Turret` node, about the turret ring), the
    tracks with side skirts, and road wheels as wheel nodes at the preset's eight wheels, so they
    turn with the tank's speed."""
    hw.reset()
    olive = hw.material("Olive", (0.2, 0.26, 0.12), metallic=0.15, roughness=0.65)
    olive_dark = hw.material("OliveDark", (0.13, 0.17, 0.08), metallic=0.15, roughness=0.7)
    track_mat = hw.material("Track", (0.07, 0.07, 0.07), metallic=0.4, roughness=0.7)
    steel = hw.material("Steel", (0.3, 0.31, 0.3), metallic=0.6, roughness=0.5)
    glass = hw.material("Glass", (0.05, 0.08, 0.1), roughness=0.05)
    lamp = hw.material("Headlamp", (0.9, 0.9, 0.85), roughness=0.1, emissive=(1.0, 0.95, 0.8))
    tail = hw.material("TailLamp", (0.6, 0.02, 0.02), roughness=0.2, emissive=(0.9, 0.05, 0.03))
    wheels = spec["wheels"]
    root = hw.empty(spec["name"], (0, 0, 0))
    body = hw.Part("Hull")
    # The hull in side view: a sloped glacis, the flat deck, a sloped rear.
    chamfered_hull(body, [(3.25, 1.0), (2.6, 1.55), (-2.9, 1.6), (-3.2, 1.2), (-3.0, 0.65), (2.8, 0.65)], -1.2, 1.2,
                   olive, 0.05)
    # The sponsons over the tracks, the engine deck's grilles, hatches, lamps, tow hooks.
    for x0, x1 in ((-1.92, -1.18), (1.18, 1.92)):
        chamfered_hull(body, [(3.3, 1.05), (2.9, 1.48), (-3.05, 1.52), (-3.35, 1.1)], x0, x1, olive, 0.03)
    for i in range(6):
        body.box((0, 1.61, -1.7 - i * 0.2), (1.6, 0.03, 0.08), olive_dark)
    for s in (-1, 1):
        body.box((s * 0.9, 1.45, 3.0), (0.3, 0.16, 0.08), lamp)
        body.box((s * 1.0, 1.3, -3.05), (0.2, 0.12, 0.06), tail)
        body.box((s * 0.7, 0.85, 3.0), (0.16, 0.14, 0.3), steel)
        body.box((s * 0.9, 1.62, 1.2), (0.5, 0.05, 0.8), steel)  # tool boxes
    body.lathe((-0.7, 1.6, 2.3), "y", [(0, 0.0), (0, 0.33), (0.08, 0.3), (0.1, 0.0)], olive_dark, 10)
    # The tracks: top and bottom runs, curved ends round the sprocket and idler, and skirts.
    tz0, tz1 = spec["track_z"]
    ry = 0.45
    for s in (-1, 1):
        x0, x1 = sorted((s * 1.2, s * 1.9))
        body.box((s * 1.55, 1.0, (tz0 + tz1) / 2), (0.7, 0.07, tz1 - tz0), track_mat)
        body.box((s * 1.55, 0.035, (tz0 + tz1) / 2), (0.7, 0.07, tz1 - tz0), track_mat)
        body.hull(band(tz1, 0.52, 0.45, 0.52, -90, 90, 6), x0, x1, track_mat)
        body.hull(band(tz0, 0.52, 0.45, 0.52, 90, 270, 6), x0, x1, track_mat)
        # Drive sprocket and idler at the ends.
        for z in (tz0, tz1):
            body.lathe((s * 1.55, 0.52, z), "x", [(-0.3, 0.0), (-0.3, 0.4), (0.3, 0.4), (0.3, 0.0)], steel, 10,
                       smooth=False)
        # The skirt over the upper half of the road wheels.
        sx0, sx1 = sorted((s * 1.9, s * 1.96))
        body.hull([(tz1 + 0.3, 1.06), (tz1 - 0.1, 0.72), (tz0 + 0.1, 0.72), (tz0 - 0.2, 1.06)], sx0, sx1, olive)
    body.finish((0, 0, 0), root)

    # The turret about its ring, the barrel with its mantlet and muzzle, the commander's hatch.
    tp = spec["turret_at"]
    turret = hw.Part("Turret")
    ty = tp[1]
    tzc = tp[2]
    chamfered_hull(turret, [(tzc + 1.45, ty - 0.45), (tzc + 1.1, ty + 0.35), (tzc - 1.3, ty + 0.4),
                            (tzc - 1.6, ty - 0.05), (tzc - 1.4, ty - 0.45)], -1.25, 1.25, olive, 0.08)
    chamfered_hull(turret, [(tzc - 1.3, ty + 0.3), (tzc - 2.1, ty + 0.2), (tzc - 2.1, ty - 0.3), (tzc - 1.4, ty - 0.35)],
                   -0.95, 0.95, olive_dark, 0.04)
    turret.box((0, ty + 0.05, tzc + 1.55), (0.8, 0.55, 0.35), olive_dark, bevel=0.05)
    turret.lathe((0, ty + 0.05, tzc + 1.6), "z", [(0, 0.0), (0, 0.14), (1.8, 0.13), (1.9, 0.17), (2.5, 0.16),
                                                 (2.9, 0.13), (3.6, 0.12), (3.6, 0.0)], steel, 10)
    turret.lathe((0.5, ty + 0.4, tzc - 0.5), "y", [(0, 0.0), (0, 0.32), (0.12, 0.3), (0.15, 0.0)], olive_dark, 10)
    turret.box((-0.55, ty + 0.5, tzc - 0.4), (0.2, 0.18, 0.3), glass)
    turret.lathe((-0.9, ty + 0.4, tzc - 1.2), "y", [(0, 0.02), (1.4, 0.01)], steel, 4, smooth=False)  # antenna
    turret.finish(tp, root)

    place_wheels(root, wheels,
                 lambda r: road_wheel("RoadWheel", r, 0.5, steel, track_mat))
    hw.export()


def road_wheel(name, radius, width, steel, rubber, segments=9):
    """A tank's road wheel: a rubber-rimmed steel disc with its hub, turning about x."""
    p = hw.Part(name)
    w = width / 2
    r = radius
    p.lathe((0, 0, 0), "x", [(-w, 0.0), (-w, r * 0.9), (-w * 0.8, r), (w * 0.8, r), (w, r * 0.9), (w, 0.0)], rubber,
            segments, smooth=False)
    p.lathe((0, 0, 0), "x", [(w * 1.01, r * 0.85), (w * 1.05, r * 0.8), (w * 1.05, 0.0)], steel, segments,
            smooth=False)
    return p


# ---- the delivery van ------------------------------------------------------------------------

def van(spec):
    """A box van: a short cab with a sloped bonnet, a tall box body with a stripe, roller door
    ribs at the back. No preset drives it (the traffic moves it), so its wheels stand where the
    template's did."""
    hw.reset()
    m = car_materials(spec["paint"], metallic=0.2, roughness=0.4)
    stripe = hw.material("Stripe", spec["stripe"], metallic=0.2, roughness=0.4)
    wheels = spec["wheels"]
    root = hw.empty(spec["name"], (0, 0, 0))
    body = hw.Part("Body")
    w = 0.975
    # The chassis under it all, the cab in side view: bumper, bonnet, screen, roof.
    body.box((0, 0.5, 0), (1.7, 0.22, 4.9), m["trim"])
    chamfered_hull(body, sill_line(1.0, 2.52, 0.45, wheels, clearance=0.06) +
                   [(2.52, 1.05), (2.3, 1.3), (1.85, 1.45), (1.45, 2.15), (1.0, 2.2)], -w, w, m["paint"], 0.04)
    glass = m["glass"]
    slab(body, (1.84, 1.5), (1.46, 2.12), 0.02, -w + 0.1, w - 0.1, glass)
    for s in (-1, 1):
        body.hull([(1.78, 1.5), (1.45, 2.08), (1.1, 2.08), (1.1, 1.5)], s * (w + 0.004) - 0.01, s * (w + 0.004) + 0.01,
                  glass)
        body.box((s * (w + 0.1), 1.7, 1.75), (0.12, 0.25, 0.08), m["trim"], bevel=0.02)
        body.box((s * (w - 0.3), 1.0, 2.49), (0.38, 0.16, 0.06), m["lamp"])
        body.box((s * 0.8, 0.95, -2.53), (0.22, 0.16, 0.04), m["tail"])
    body.box((0, 0.85, 2.51), (1.0, 0.18, 0.04), m["trim"])
    body.box((0, 0.5, 2.55), (2.0, 0.2, 0.12), m["trim"], bevel=0.03)
    body.box((0, 0.5, -2.55), (2.0, 0.2, 0.12), m["trim"], bevel=0.03)
    body.box((0, 0.55, 2.62), (0.5, 0.11, 0.01), m["plate"])
    # The box, its stripe and the ribbed roller door.
    box_z0, box_z1 = -2.5, 0.98
    chamfered_hull(body, sill_line(box_z0, box_z1, 0.62, wheels, clearance=0.05) + [(box_z1, 2.62), (box_z0, 2.62)],
                   -w, w, m["paint"], 0.03)
    for s in (-1, 1):
        body.box((s * (w + 0.006), 1.6, (box_z0 + box_z1) / 2), (0.012, 0.3, 3.3), stripe)
    for i in range(7):
        body.box((0, 0.8 + i * 0.27, box_z0 - 0.01), (1.8, 0.03, 0.02), m["trim"])
    body.finish((0, 0, 0), root)
    place_wheels(root, wheels, car_wheel(m["rim"]))
    hw.export()


# ---- the wrecks ------------------------------------------------------------------------------

def wreck(name, paint, burnt):
    """A crushed saloon on the sedan's lines: the front folded up, the roof pushed down and to
    one side, the bonnet buckled, broken glass or none; `burnt` chars it and leaves embers."""
    hw.reset()
    rust = hw.material("Rust", (0.25, 0.09, 0.04), metallic=0.3, roughness=0.9)
    m = car_materials(paint, metallic=0.1 if burnt else 0.35, roughness=0.85 if burnt else 0.4)
    ember = hw.material("Ember", (0.6, 0.15, 0.03), roughness=0.8, emissive=(0.7, 0.18, 0.01))
    soot = hw.material("Soot", (0.03, 0.03, 0.03), roughness=0.95)
    glass = hw.material("BrokenGlass", (0.45, 0.5, 0.52), roughness=0.4)
    wheels = car_wheels(0.85, 0.35, 1.35, -1.35, 0.35)
    L, W = 4.3, 1.8
    half, w = L / 2, W / 2
    root = hw.empty(name, (0, 0, 0))
    body = hw.Part("Body")
    # The lower body, its nose folded up and shortened, the tail dented down.
    belt = [(half - 0.35, 0.62), (half - 0.45, 0.95), (half - 0.8, 1.05), (0.9, 0.98), (-half + 0.3, 0.98),
            (-half + 0.05, 0.82), (-half, 0.45)]
    chamfered_hull(body, sill_line(-half + 0.05, half - 0.4, 0.3, wheels) + belt, -w, w, m["paint"], 0.03)
    # The bonnet buckled into a tent, one half further than the other, the engine showing.
    body.box((0, 0.9, half - 0.75), (W - 0.3, 0.2, 0.7), m["trim"])
    slab(body, (half - 0.45, 0.98), (1.35, 1.38), 0.05, -w + 0.05, 0.1, rust if burnt else m["paint"])
    slab(body, (1.35, 1.38), (0.9, 1.03), 0.05, -w + 0.05, 0.1, rust if burnt else m["paint"])
    slab(body, (half - 0.45, 0.95), (1.3, 1.2), 0.05, 0.1, w - 0.05, m["paint"])
    slab(body, (1.3, 1.2), (0.9, 1.02), 0.05, 0.1, w - 0.05, m["paint"])
    # The roof pushed down: a lower glasshouse leaning to the right.
    body.hull([(0.85, 0.98), (0.15, 1.28), (-0.95, 1.38), (-1.45, 0.98)], -w + 0.15, w - 0.12,
              soot if burnt else glass)
    body.hull([(0.2, 1.27), (0.1, 1.33), (-0.9, 1.43), (-1.0, 1.37)], -w + 0.1, w - 0.05, rust if burnt else m["paint"])
    for s in (-1, 1):
        x0, x1 = sorted((s * (w - 0.2), s * (w - 0.1)))
        slab(body, (0.85, 0.98), (0.15, 1.3), 0.06, x0, x1, m["paint"])
        slab(body, (-1.45, 0.98), (-0.95, 1.4), 0.08, x0, x1, m["paint"])
    # Bumpers: the front one hanging off, the rear one in place; lamps dark or gone.
    body.box((0.3, 0.42, half - 0.25), (1.4, 0.16, 0.12), rust if burnt else m["trim"])
    body.box((0, 0.36, -half - 0.03), (W, 0.18, 0.12), m["trim"], bevel=0.03)
    for s in (-1, 1):
        body.box((s * (w - 0.22), 0.88, -half + 0.005), (0.36, 0.12, 0.04), m["trim"] if burnt else m["tail"])
    if burnt:
        # Embers showing through the empty window frames.
        for x, z in ((-0.3, 0.1), (0.3, -0.6)):
            body.box((x, 1.0, z), (0.35, 0.04, 0.35), ember)
    else:
        # Dents and scrapes along the crushed side, the screen cracked white.
        for x, y, z in ((-w - 0.005, 0.65, 1.2), (-w - 0.005, 0.55, 0.4), (w + 0.005, 0.7, 1.5)):
            body.box((x, y, z), (0.01, 0.2, 0.5), rust)
    # The tyres, part of the body: two flat, one turned.
    tyre = hw.material("Tyre", **hw.RUBBER)
    for i, (x, y, z, r) in enumerate(wheels):
        flat = 0.06 if i % 3 == 0 else 0.0
        body.lathe((x, y - flat / 2, z), "x", [(-0.12, 0.0), (-0.12, r - flat), (0.12, r - flat), (0.12, 0.0)],
                   m["trim"] if burnt else tyre, 10, smooth=False)
    body.finish((0, 0, 0), root)
    hw.export()
