# Building blocks for the loads, cranes, airplane and people, on top of hwmodel.py: bars between
# two points, rounded blobs, lattice girders and a low-poly figure. Game axes as in hwmodel.py.
#
# Not a model itself: scripts/models skips it.

import math

import bmesh
from mathutils import Euler, Matrix, Vector

import hwmodel as hw


def bar(part, p0, p1, thickness, mat, depth=None):
    """A square bar from game point p0 to p1 (its ends cut square), `thickness` across (and
    `depth` the other way when given): lattice lacing, struts, skids."""
    a, b = hw.to_blender(p0), hw.to_blender(p1)
    d = b - a
    length = d.length
    if length < 1e-6:
        return
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=Vector((thickness, depth or thickness, length)), verts=bm.verts)
    rot = Vector((0, 0, 1)).rotation_difference(d.normalized()).to_matrix().to_4x4()
    bmesh.ops.transform(bm, matrix=Matrix.Translation((a + b) / 2) @ rot, verts=bm.verts)
    part._take(bm, mat)


def blob(part, centre, size, mat, segments=10, rings=6, rotation=(0, 0, 0), smooth=True):
    """An ellipsoid `size` (x, y, z extents, game axes) about `centre`, turned by `rotation`
    (degrees about game x, y, z): bodies, heads, noses."""
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=rings, radius=0.5)
    sx, sy, sz = size
    bmesh.ops.scale(bm, vec=Vector((sx, sz, sy)), verts=bm.verts)
    rx, ry, rz = (math.radians(r) for r in rotation)
    # A game rotation about (x, y, z) is Blender's about (-x, -z, y).
    rot = Euler((-rx, -rz, ry), "XZY").to_matrix().to_4x4()
    bmesh.ops.transform(bm, matrix=Matrix.Translation(hw.to_blender(centre)) @ rot, verts=bm.verts)
    part._take(bm, mat, smooth)


def girder(part, z0, z1, x, y, width, height, chord, lace, mat, bays, top=True):
    """A lattice girder along game z from z0 to z1, its middle at (x, y): four chords (or three,
    the top one in the middle, when `top` is False) laced with diagonals on every face."""
    hw_, hh = width / 2, height / 2
    zm, zl = (z0 + z1) / 2, abs(z1 - z0)
    corners = [(-hw_, -hh), (hw_, -hh)] + ([(-hw_, hh), (hw_, hh)] if top else [(0, hh)])
    for cx, cy in corners:
        part.box((x + cx, y + cy, zm), (chord, chord, zl), mat)
    faces = [((-hw_, -hh), (hw_, -hh))]
    if top:
        faces += [((-hw_, -hh), (-hw_, hh)), ((hw_, -hh), (hw_, hh)), ((-hw_, hh), (hw_, hh))]
    else:
        faces += [((-hw_, -hh), (0, hh)), ((hw_, -hh), (0, hh))]
    step = (z1 - z0) / bays
    for (ax, ay), (bx, by) in faces:
        for i in range(bays):
            za, zb = z0 + i * step, z0 + (i + 1) * step
            if i % 2:
                bar(part, (x + ax, y + ay, za), (x + bx, y + by, zb), lace, mat)
            else:
                bar(part, (x + bx, y + by, za), (x + ax, y + ay, zb), lace, mat)


def mast(part, y0, y1, width, chord, lace, mat, bays):
    """A square lattice tower standing from y0 to y1 about the vertical axis."""
    h = width / 2
    part.box((-h, (y0 + y1) / 2, -h), (chord, y1 - y0, chord), mat)
    part.box((h, (y0 + y1) / 2, -h), (chord, y1 - y0, chord), mat)
    part.box((-h, (y0 + y1) / 2, h), (chord, y1 - y0, chord), mat)
    part.box((h, (y0 + y1) / 2, h), (chord, y1 - y0, chord), mat)
    step = (y1 - y0) / bays
    sides = [((-h, -h), (h, -h)), ((h, -h), (h, h)), ((h, h), (-h, h)), ((-h, h), (-h, -h))]
    for i in range(bays):
        ya, yb = y0 + i * step, y0 + (i + 1) * step
        for (ax, az), (bx, bz) in sides:
            if i % 2:
                bar(part, (ax, ya, az), (bx, yb, bz), lace, mat)
            else:
                bar(part, (bx, ya, bz), (ax, yb, az), lace, mat)


def cable(name, radius, mat, length=1.0):
    """A rope hanging from its origin down `length` metres: the clips stretch it by its scale."""
    p = hw.Part(name)
    p.cylinder((0, -length / 2, 0), "y", radius, length, mat, 6)
    return p


# ---- people ------------------------------------------------------------------------------------

SKIN = (0.85, 0.62, 0.45)


def person(prefix, shirt, trousers, hair=(0.12, 0.08, 0.04), skin=SKIN, vest=None, helmet=None,
           skirt=False, joints=False):
    """A standing figure 1.8 m tall, as five nodes: PREFIXLeg, PREFIXArm (one of each, the scene
    mirrors nothing: a leg and an arm are the same on both sides), PREFIXTorso and PREFIXHead.

    The parts' origins are where the game's figures keep them: with `joints` at the hip (0.86 m
    up, the leg hanging down) and the shoulder (1.48 m), otherwise in each part's middle (leg at
    0.43 m, arm at 1.2 m); the torso at 1.18 m, the head at 1.68 m."""
    cloth = hw.material(prefix + "Shirt", shirt, roughness=0.8)
    legs = hw.material(prefix + "Trousers", trousers, roughness=0.85)
    skin_m = hw.material(prefix + "Skin", skin, roughness=0.7)
    hair_m = hw.material(prefix + "Hair", hair, roughness=0.9)
    shoe = hw.material("Shoe", (0.05, 0.04, 0.035), roughness=0.7)

    # The leg: thigh and shin tapering, a shoe ahead of the ankle. Hip at y 0.86.
    hip = 0.86
    leg = hw.Part(prefix + "Leg")
    leg.lathe((0, 0, 0), "y", [(0.1, 0), (0.1, 0.075), (0.45, 0.065), (0.84, 0.085), (0.86, 0)], legs, 8)
    leg.box((0, 0.05, 0.04), (0.13, 0.1, 0.28), shoe, bevel=0.03)
    leg.finish((0, hip if joints else 0.43, 0))

    # The arm: sleeve, forearm, a hand. Shoulder at y 1.48.
    sh = 1.48
    arm = hw.Part(prefix + "Arm")
    arm.lathe((0, 0, 0), "y", [(sh - 0.3, 0), (sh - 0.3, 0.055), (sh - 0.02, 0.07), (sh, 0)], cloth, 8)
    arm.lathe((0, 0, 0), "y", [(sh - 0.52, 0), (sh - 0.52, 0.045), (sh - 0.3, 0.05), (sh - 0.28, 0)],
              cloth if vest is None else skin_m, 8)
    hw_props_hand = (0, sh - 0.57, 0.0)
    blob(arm, hw_props_hand, (0.09, 0.12, 0.08), skin_m, 6, 4)
    arm.finish((0, sh if joints else 1.2, 0))

    # The torso: chest narrowing to the waist, shoulders rounded, a belt, the neck.
    torso = hw.Part(prefix + "Torso")
    torso.hull([(-0.14, 0.86), (0.14, 0.86), (0.15, 1.3), (0.1, 1.5), (-0.1, 1.5), (-0.14, 1.3)], -0.24, 0.24,
               cloth)
    if skirt:
        torso.lathe((0, 0, 0), "y", [(0.62, 0), (0.62, 0.27), (0.92, 0.2), (0.94, 0)], legs, 10)
    torso.box((0, 0.9, 0), (0.5, 0.06, 0.3), hw.material("Belt", (0.08, 0.06, 0.05), roughness=0.6))
    torso.cylinder((0, 1.53, 0), "y", 0.06, 0.08, skin_m, 8)
    if vest is not None:
        v = hw.material(prefix + "Vest", vest, roughness=0.6, emissive=tuple(c * 0.15 for c in vest))
        band = hw.material("Reflective", (0.85, 0.86, 0.88), metallic=0.6, roughness=0.2)
        torso.hull([(-0.15, 0.95), (0.15, 0.95), (0.16, 1.3), (0.11, 1.47), (-0.11, 1.47), (-0.15, 1.3)], -0.245,
                   0.245, v)
        for y in (1.08, 1.25):
            torso.box((0, y, 0), (0.5, 0.04, 0.33), band)
    torso.finish((0, 1.18, 0))

    # The head: a rounded skull, the nose, ears, hair or a helmet.
    head = hw.Part(prefix + "Head")
    blob(head, (0, 1.68, 0), (0.24, 0.28, 0.26), skin_m, 8, 6)
    head.box((0, 1.67, 0.13), (0.04, 0.06, 0.04), skin_m)
    for s in (-1, 1):
        head.box((s * 0.12, 1.68, -0.01), (0.03, 0.07, 0.05), skin_m)
    eye = hw.material("Eye", (0.03, 0.03, 0.04), roughness=0.3)
    for s in (-1, 1):
        head.box((s * 0.05, 1.72, 0.12), (0.035, 0.025, 0.02), eye)
    if helmet is not None:
        hm = hw.material(prefix + "Helmet", helmet, roughness=0.35)
        head.lathe((0, 1.74, 0), "y", [(0.0, 0.145), (0.08, 0.135), (0.14, 0.07), (0.16, 0)], hm, 8)
        head.cylinder((0, 1.745, 0.02), "y", 0.17, 0.015, hm, 8)
    else:
        blob(head, (0, 1.77, -0.03), (0.26, 0.16, 0.28), hair_m, 8, 4)
        if skirt:
            blob(head, (0, 1.62, -0.11), (0.22, 0.3, 0.1), hair_m, 6, 4)
    head.finish((0, 1.68, 0))


def loft(part, rings, mat, segments=16, x=0.0, smooth=True):
    """A round body along game z through rings [(z, y, radius), ...], each ring's middle at
    (x, y): fuselages and booms whose axis rises or falls. A radius of 0 closes the end."""
    bm = bmesh.new()
    loops = []
    for z, y, r in rings:
        if r <= 0:
            loops.append([bm.verts.new(hw.to_blender((x, y, z)))])
            continue
        loops.append([bm.verts.new(hw.to_blender((x + r * math.cos(2 * math.pi * i / segments),
                                                  y + r * math.sin(2 * math.pi * i / segments), z)))
                      for i in range(segments)])
    for a, b in zip(loops, loops[1:]):
        for i in range(segments):
            j = (i + 1) % segments
            quad = [a[min(i, len(a) - 1)], a[min(j, len(a) - 1)], b[min(j, len(b) - 1)], b[min(i, len(b) - 1)]]
            quad = [v for k, v in enumerate(quad) if v not in quad[:k]]
            if len(quad) >= 3:
                bm.faces.new(quad)
    for ring in (loops[0], loops[-1]):
        if len(ring) > 2:
            bm.faces.new(ring)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    part._take(bm, mat, smooth)


def shackle(part, y, mat, down=False, width=0.07, height=0.1, thickness=0.018, z=0.0):
    """A shackle on the vertical line through (0, z), its pin across x at height `y` and its two
    cheeks meeting `height` below it (`down`: above it, the shackle at a sling's foot)."""
    foot = y + (height if down else -height)
    for x in (-width / 2, width / 2):
        bar(part, (x, y, z), (x * 0.3, foot, z), thickness, mat)
    part.box((0, y, z), (width + 0.03, thickness * 1.4, thickness * 1.4), mat)


def sling(part, length, rope, steel, radius=0.028):
    """A wire rope sling hanging straight down, drawn about its middle: a shackle at the top on
    the spreader's lug, a pressed ferrule below it and above the foot, and a shackle at the foot
    for the load's lug."""
    half = length / 2
    shackle(part, half - 0.01, steel)
    shackle(part, -half + 0.01, steel, down=True)
    part.cylinder((0, 0, 0), "y", radius, length - 0.22, rope, 6)
    for y in (half - 0.17, -half + 0.17):
        part.cylinder((0, y, 0), "y", radius * 1.9, 0.08, steel, 6)
