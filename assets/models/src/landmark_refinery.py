# The oil refinery's plant besides its tanks (landmark_tanks), one node each, drawn about the
# scene objects that hold them:
# - DistillColumn about the column's foot: a shell 4 m across and 30 m high on a skirt, its
#   galleries every 6 m with railings, a ladder, a vapour line down its side and a domed top;
# - FlareStack about its foot: the stack 1.2 m across and 40 m high inside a lattice derrick,
#   its tip lit by the flame;
# - PipeRack about the pipe block's middle on the ground, 120 m along x: three pipes on
#   concrete sleepers;
# - LoadingGantry about the west column's foot (GantryL; GantryR stands 18 m along +z): two
#   columns 8 m high, the beam over them with its walkway, the loading arm hanging at the
#   middle from 8 m to 6.4 m, a ladder up the west column.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_props  # noqa: E402
import hw_world  # noqa: E402

hw.reset()
shell = hw.material("ColumnShell", (0.78, 0.78, 0.76), metallic=0.4, roughness=0.5)
steel = hw.material("PlantSteel", (0.45, 0.46, 0.48), metallic=0.7, roughness=0.45)
yellow = hw.material("PlantYellow", (0.85, 0.62, 0.08), metallic=0.3, roughness=0.5)
grating = hw.material("PlantGrating", (0.3, 0.31, 0.32), metallic=0.6, roughness=0.6)
concrete = hw.material("PlantConcrete", (0.55, 0.55, 0.52), roughness=0.9)
pipe = hw.material("PlantPipe", (0.62, 0.6, 0.55), metallic=0.5, roughness=0.45)
red = hw.material("PlantRed", (0.6, 0.1, 0.06), roughness=0.5)
flame = hw.material("Flame", (1.0, 0.55, 0.1), roughness=0.4, emissive=(1.0, 0.5, 0.08), alpha=0.8)
hose = hw.material("PlantHose", (0.05, 0.05, 0.05), roughness=0.8)

c = hw.Part("DistillColumn")
c.lathe((0, 0, 0), "y", [(0, 2.4), (1.5, 2.2), (1.5, 2.0), (29.0, 2.0), (30.0, 1.4), (30.4, 0.5), (30.4, 0)], shell, 16)
c.lathe((0, 0, 0), "y", [(0, 2.45), (0.6, 2.45), (0.6, 0)], concrete, 16, smooth=False)
for y in (6.0, 12.0, 18.0, 24.0, 29.0):
    c.lathe((0, 0, 0), "y", [(y - 0.1, 2.0), (y - 0.1, 2.9), (y + 0.05, 2.9), (y + 0.05, 2.0)], grating, 16,
            smooth=False)
    hw_world.loop_lathe(c, (0, 0, 0), "y", [(y + 1.0, 2.81), (y + 1.0, 2.89), (y + 1.08, 2.89), (y + 1.08, 2.81)], yellow,
                        12)
    for i in range(6):
        a = 2 * math.pi * (i + 0.5) / 6
        c.box((math.cos(a) * 2.85, y + 0.55, math.sin(a) * 2.85), (0.06, 1.0, 0.06), yellow)
for x in (-0.3, 0.3):
    c.box((x, 15.0, -2.35), (0.06, 29.0, 0.06), steel)
for k in range(20):
    c.box((0, 1.2 + k * 1.45, -2.35), (0.6, 0.05, 0.05), steel)
c.cylinder((1.6, 15.0, 1.6), "y", 0.3, 30.0, pipe, 8)
c.box((1.6, 30.2, 0.8), (0.6, 0.6, 1.6), pipe)
c.finish((0, 0, 0))

f = hw.Part("FlareStack")
f.lathe((0, 0, 0), "y", [(0, 0.6), (38.5, 0.6), (38.5, 0.8), (40.0, 0.8), (40.0, 0)], steel, 10)
f.lathe((0, 0, 0), "y", [(38.0, 0.62), (39.2, 0.62)], red, 10)
f.lathe((0, 0, 0), "y", [(0, 1.6), (0.5, 1.6), (0.5, 0)], concrete, 10, smooth=False)
hw_props.mast(f, 0.0, 36.0, 2.6, 0.16, 0.08, yellow, 9)
hw_props.blob(f, (0, 41.3, 0), (1.4, 2.8, 1.4), flame, segments=8, rings=5)
f.finish((0, 0, 0))

r = hw.Part("PipeRack")
for k in range(21):
    r.box((-60.0 + k * 6.0, 0.25, 0), (0.6, 0.5, 1.6), concrete)
for z, rad, mat in ((-0.45, 0.28, pipe), (0.0, 0.22, red), (0.45, 0.28, pipe)):
    r.cylinder((0, 0.5 + rad, z), "x", rad, 120.0, mat, 8)
r.finish((0, 0, 0))

g = hw.Part("LoadingGantry")
for z in (0.0, 18.0):
    g.box((0, 4.0, z), (1.0, 8.0, 1.0), yellow)
    g.box((0, 0.15, z), (1.6, 0.3, 1.6), concrete)
# The beam: a box girder with a walkway and railing along its top.
g.box((0, 8.5, 9.0), (1.2, 1.0, 20.0), yellow)
g.box((0, 9.04, 9.0), (2.2, 0.08, 20.0), grating)
for s in (-1, 1):
    g.box((s * 1.05, 10.05, 9.0), (0.06, 0.06, 20.0), yellow)
    for k in range(6):
        g.box((s * 1.05, 9.55, -1.0 + k * 4.0), (0.06, 1.0, 0.06), yellow)
# The loading arm at the middle: its swivel, arm and the hose down to the spout.
g.box((0, 7.9, 9.0), (0.5, 0.2, 0.5), steel)
hw_props.bar(g, (0, 7.9, 9.0), (0, 6.6, 9.3), 0.25, steel)
g.cylinder((0, 6.9, 9.3), "y", 0.22, 1.0, hose, 8)
g.cylinder((0, 6.4, 9.3), "y", 0.3, 0.1, steel, 8)
# A ladder up the west column's outer face.
for x in (-0.25, 0.25):
    g.box((x, 4.5, -0.62), (0.05, 9.0, 0.05), steel)
for k in range(12):
    g.box((0, 0.5 + k * 0.7, -0.62), (0.5, 0.04, 0.04), steel)
g.finish((0, 0, 0))
hw.export()
