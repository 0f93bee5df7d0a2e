# The jib crane of the first mode's loading scenes: a lattice mast on a ballasted pad, a slewing
# ring, the boom (jib ahead, counter-jib behind with its concrete blocks), the driver's cab, a
# trolley under the jib, the hook block and the spreader bar. Each part is its own node, drawn
# about the middle of the box it replaces, so the clips still turn the boom, run the hook and
# stretch the cable (JibCable hangs from its origin 1 m down; the clips scale it).
# Nodes: JibBase, JibMast15, JibMast16, JibSlew, JibBoom15, JibBoom17, JibBoom28, JibCounterJib,
# JibCounterweight, JibCab, JibTrolley, JibCable, JibBlock, JibSpreader; the slings under the
# spreader's ends, one per length the levels hang (JibSling17, JibSling23, JibSling26, JibSling38,
# in decimetres, each about its middle) and the shark tank's cradle of straps (JibCradle).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_props as props  # noqa: E402
import hwmodel as hw  # noqa: E402

hw.reset()
paint = hw.material("CraneYellow", (0.95, 0.62, 0.06), metallic=0.3, roughness=0.45)
steel = hw.material("CraneSteel", (0.18, 0.18, 0.2), metallic=0.7, roughness=0.4)
concrete = hw.material("Concrete", (0.55, 0.54, 0.5), roughness=0.9)
glass = hw.material("CabGlass", (0.15, 0.2, 0.26), roughness=0.05, alpha=0.55)
white = hw.material("CabWhite", (0.9, 0.9, 0.86), roughness=0.5)
stripe = hw.material("Hazard", (0.08, 0.08, 0.08), roughness=0.6)
rope = hw.material("Rope", (0.12, 0.12, 0.13), metallic=0.6, roughness=0.5)

# The pad: a concrete plinth, four ballast blocks and the mast's foot.
p = hw.Part("JibBase")
p.box((0, -0.1, 0), (4.0, 0.6, 4.0), concrete, bevel=0.05)
for x in (-1.3, 1.3):
    for z in (-1.3, 1.3):
        p.box((x, 0.3, z), (1.1, 0.2, 1.1), concrete, bevel=0.03)
p.box((0, 0.3, 0), (1.6, 0.2, 1.6), steel)
p.finish((0, 0, 0))

# The mast: a square lattice tower, a ladder up one face.
for height in (15, 16):
    p = hw.Part("JibMast%d" % height)
    props.mast(p, -height / 2, height / 2, 1.15, 0.14, 0.06, paint, int(height / 1.5))
    for y in range(int(height)):
        p.box((0, -height / 2 + y + 0.5, 0.66), (0.5, 0.04, 0.04), steel)
    p.finish((0, 0, 0))

# The slewing ring and its machinery deck.
p = hw.Part("JibSlew")
p.cylinder((0, -0.1, 0), "y", 0.95, 0.4, steel, 16)
p.box((0, 0.15, 0), (1.9, 0.12, 1.9), paint)
p.finish((0, 0, 0))

# The jib: a lattice girder with a tip cap and a walkway along its top.
for length in (15, 17, 28):
    p = hw.Part("JibBoom%d" % length)
    props.girder(p, -length / 2, length / 2, 0, 0, 0.9, 0.9, 0.12, 0.05, paint, max(4, int(length / 1.4)))
    p.box((0, 0, length / 2 - 0.05), (1.0, 1.0, 0.1), paint)
    p.box((0, 0.47, 0), (0.5, 0.03, length - 0.2), steel)
    p.finish((0, 0, 0))

# The counter-jib: a flat girder with railings.
p = hw.Part("JibCounterJib")
props.girder(p, -3, 3, 0, 0, 0.9, 0.7, 0.12, 0.05, paint, 4)
p.box((0, 0.37, 0), (0.9, 0.04, 6.0), steel)
for s in (-1, 1):
    p.box((s * 0.45, 0.85, 0), (0.04, 0.04, 6.0), paint)
    for z in (-2.8, -1, 1, 2.8):
        p.box((s * 0.45, 0.61, z), (0.04, 0.5, 0.04), paint)
p.finish((0, 0, 0))

# The counterweight: three concrete slabs in a steel cradle.
p = hw.Part("JibCounterweight")
for k in range(3):
    p.box((0, -0.55 + k * 0.53, 0), (2.1, 0.5, 1.5), concrete, bevel=0.03)
for x in (-1.08, 1.08):
    p.box((x, 0, 0), (0.08, 1.6, 1.6), steel)
p.box((0, 0.62, 0.81), (2.2, 0.2, 0.02), stripe)
p.finish((0, 0, 0))

# The cab: a white box, glass all round its front half, a roof visor.
p = hw.Part("JibCab")
p.box((0, -0.1, -0.3), (1.6, 1.6, 1.2), white, bevel=0.05)
p.box((0, -0.1, 0.55), (1.5, 1.5, 0.7), glass)
p.box((0, 0.75, 0.1), (1.62, 0.1, 1.8), paint)
p.box((0, -0.85, 0.55), (1.6, 0.1, 0.7), white)
for s in (-1, 1):
    p.box((s * 0.78, -0.1, 0.55), (0.06, 1.6, 0.06), white)
p.finish((0, 0, 0))

# The trolley: a frame riding the jib's lower chords on four wheels, two sheaves underneath.
p = hw.Part("JibTrolley")
p.box((0, -0.05, 0), (1.2, 0.15, 1.4), steel)
for x in (-0.5, 0.5):
    p.box((x, 0.1, 0), (0.1, 0.3, 1.3), paint)
    for z in (-0.45, 0.45):
        p.cylinder((x, 0.2, z), "x", 0.1, 0.08, steel, 8)
p.cylinder((0, -0.2, 0), "x", 0.15, 0.1, steel, 10)
p.finish((0, 0, 0))

c = props.cable("JibCable", 0.04, rope)
c.finish((0, 0, 0))

# The hook block: cheek plates round two sheaves, a striped face, the hook under it.
p = hw.Part("JibBlock")
for x in (-0.4, 0.4):
    p.box((x, 0, 0), (0.12, 1.1, 0.55), paint, bevel=0.03)
p.cylinder((0, 0.2, 0), "x", 0.35, 0.68, steel, 12)
for k in range(3):
    p.box((0, -0.15 - k * 0.14, 0.28), (0.68, 0.07, 0.02), stripe)
p.box((0, -0.5, 0), (0.68, 0.2, 0.5), paint)
p.cylinder((0, -0.62, 0), "y", 0.08, 0.16, steel, 8)
p.finish((0, 0, 0))

# The spreader bar: an I-beam with a lug each end for the slings.
p = hw.Part("JibSpreader")
p.box((0, 0.1, 0), (0.25, 0.05, 3.2), steel)
p.box((0, -0.1, 0), (0.25, 0.05, 3.2), steel)
p.box((0, 0, 0), (0.06, 0.2, 3.2), paint)
for z in (-1.5, 1.5):
    p.box((0, -0.18, z), (0.06, 0.14, 0.12), steel)
p.finish((0, 0, 0))

# The slings from the spreader's lugs down to the load.
for length in (1.7, 2.3, 2.6, 3.8):
    p = hw.Part("JibSling%d" % round(length * 10))
    props.sling(p, length, rope, steel)
    p.finish((0, 0, 0))

# The cradle the shark hangs in, about the hook's origin: at each sling's foot, 1.2 m ahead and
# behind, a ring with two webbing straps spreading down to the band under the shark.
webbing = hw.material("Webbing", (0.9, 0.45, 0.08), roughness=0.8)
p = hw.Part("JibCradle")
for z in (-1.2, 1.2):
    p.box((0, -0.02, z), (0.12, 0.05, 0.06), steel)
    for x in (-0.75, 0.75):
        props.bar(p, (x * 0.08, -0.03, z), (x, -2.38, z), 0.05, webbing, depth=0.1)
    p.box((0, -2.4, z), (1.56, 0.08, 0.4), webbing)
p.finish((0, 0, 0))
hw.export()
