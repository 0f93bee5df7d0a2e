# The first map's village and docks yard pieces, one node each, drawn about the scene objects
# that hold them:
# - VillageWell about its foot: a stone ring 3 m across and 1.2 m high, two posts carrying a
#   shingle roof over it, the windlass with its rope and bucket;
# - LogStack about the wood stack's foot (the pile block 4 m by 2.4 m by 6 m): ten logs along z,
#   four, four and two high, their cut ends light;
# - SharkPool about its foot: the concrete pool 14 m across and 1.5 m high with its coping, the
#   water 0.15 m under the rim, a ladder over the side;
# - QuayEdge480 and QuayEdge90 about the quay's edge blocks (1 m wide, 0.7 m high, along z and
#   along x): a concrete capping beam with its yellow edge and bollards every 24 m.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_world  # noqa: E402

hw.reset()
stone = hw.material("WellStone", (0.5, 0.47, 0.42), roughness=0.95)
cap = hw.material("WellCap", (0.62, 0.6, 0.55), roughness=0.9)
timber = hw.material("WellTimber", (0.38, 0.24, 0.12), roughness=0.85)
shingle = hw.material("WellShingle", (0.35, 0.2, 0.14), roughness=0.9)
dark = hw.material("WellDark", (0.04, 0.05, 0.06), roughness=0.3)
rope = hw.material("WellRope", (0.7, 0.6, 0.4), roughness=0.9)
bark = hw.material("LogBark", (0.33, 0.22, 0.13), roughness=0.95)
cut = hw.material("LogCut", (0.82, 0.66, 0.42), roughness=0.85)
concrete = hw.material("QuayConcrete", (0.58, 0.58, 0.56), roughness=0.9)
yellow = hw.material("QuayYellow", (0.9, 0.72, 0.05), roughness=0.6)
iron = hw.material("QuayIron", (0.12, 0.12, 0.13), metallic=0.6, roughness=0.5)
water = hw.material("PoolWater", (0.1, 0.32, 0.45), metallic=0.1, roughness=0.05, alpha=0.85)
steel = hw.material("PoolSteel", (0.6, 0.61, 0.63), metallic=0.8, roughness=0.35)

def ring(part, y, height, inner, outer, mat, n):
    """A flat ring from radius `inner` to `outer`, `height` thick from y."""
    hw_world.loop_lathe(part, (0, 0, 0), "y", [(y, inner), (y, outer), (y + height, outer), (y + height, inner)], mat, n)


w = hw.Part("VillageWell")
w.lathe((0, 0, 0), "y", [(0, 1.5), (1.1, 1.5), (1.1, 1.15), (0.2, 1.15)], stone, 12, smooth=False)
ring(w, 1.1, 0.12, 1.1, 1.58, cap, 12)
w.extrude([(1.14 * math.cos(2 * math.pi * i / 12), 1.14 * math.sin(2 * math.pi * i / 12)) for i in range(12)], "y", 0.36,
          0.04, dark)
for x in (-1.3, 1.3):
    w.box((x, 1.9, 0), (0.18, 2.6, 0.18), timber)
w.hull([(-1.2, 3.1), (1.2, 3.1), (0.0, 3.9)], -1.7, 1.7, shingle)
w.cylinder((0, 2.5, 0), "x", 0.1, 2.6, timber, 6)
w.box((1.55, 2.3, 0), (0.06, 0.5, 0.06), timber)
w.cylinder((0, 1.95, 0), "y", 0.02, 1.1, rope, 4)
w.lathe((0, 1.1, 0), "y", [(0, 0.0), (0, 0.16), (0.32, 0.2), (0.32, 0.0)], timber, 8, smooth=False)
w.finish((0, 0, 0))

s = hw.Part("LogStack")
for row, (y, xs) in enumerate(((0.45, (-1.5, -0.5, 0.5, 1.5)), (1.35, (-1.5, -0.5, 0.5, 1.5)), (2.25, (-1.5, -0.5)))):
    for k, x in enumerate(xs):
        r = 0.45 - 0.03 * ((k + row) % 3)
        z0 = -3.0 + 0.1 * ((k * 2 + row) % 3)
        s.lathe((x, y, 0), "z", [(z0 + 0.03, r), (2.97, r)], bark, 8)
        s.cylinder((x, y, z0 + 0.015), "z", r * 0.97, 0.03, cut, 8)
        s.cylinder((x, y, 2.985), "z", r * 0.97, 0.03, cut, 8)
s.finish((0, 0, 0))

p = hw.Part("SharkPool")
p.lathe((0, 0, 0), "y", [(0, 7.0), (1.5, 7.0), (1.5, 6.2), (0.2, 6.2)], concrete, 20, smooth=False)
ring(p, 1.42, 0.14, 6.1, 7.1, yellow, 20)
p.extrude([(6.2 * math.cos(2 * math.pi * i / 20), 6.2 * math.sin(2 * math.pi * i / 20)) for i in range(20)], "y", 1.29,
          0.06, water)
for x in (-0.3, 0.3):
    p.box((x, 1.6, 6.6), (0.05, 0.05, 1.0), steel)
    p.box((x, 1.0, 7.1), (0.05, 1.3, 0.05), steel)
    p.box((x, 1.0, 6.1), (0.05, 1.3, 0.05), steel)
p.finish((0, 0, 0))


def quay_edge(name, length, along):
    q = hw.Part(name)

    def box(u, y, size, mat):
        a, h, l = size
        q.box((0, y, u) if along == "z" else (u, y, 0), (a, h, l) if along == "z" else (l, h, a), mat)

    box(0, 0.33, (1.0, 0.66, length), concrete)
    box(0, 0.68, (1.02, 0.04, length), yellow)
    for k in range(int(length / 24.0)):
        u = -length / 2 + 12.0 + k * 24.0
        if along == "z":
            q.lathe((0, 0, u), "y", [(0.7, 0.22), (1.0, 0.18), (1.12, 0.3), (1.22, 0.3), (1.22, 0.0)], iron, 8,
                    smooth=False)
        else:
            q.lathe((u, 0, 0), "y", [(0.7, 0.22), (1.0, 0.18), (1.12, 0.3), (1.22, 0.3), (1.22, 0.0)], iron, 8,
                    smooth=False)
    return q.finish((0, 0, 0))


quay_edge("QuayEdge480", 480.0, "z")
quay_edge("QuayEdge90", 90.0, "x")
hw.export()
