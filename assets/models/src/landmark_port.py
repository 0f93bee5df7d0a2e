# The second map's lighthouse, the airport's passenger terminal and the port's tug, one node each,
# drawn about the scene objects that hold them:
# - Lighthouse about the tower block's foot (the block was 6 m across and 30 m high): a
#   tapering white tower with two red bands on a stone base, the gallery and its railing at
#   28 m, the glazed lantern with its lit lamp, a red cupola with a vane;
# - PassengerTerminal about the middle of the terminal block on the ground (40 m square,
#   10 m high): glass walls between mullions on a plinth, a white fascia with the name on
#   the front (+z) and the back, a shallow curved roof over its eaves, a cantilevered canopy
#   over the doors on the front and plant on the roof;
# - Tug, the port's harbour tug, about its hull block (see there).
import math
import os
import sys

import bmesh

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_world  # noqa: E402

hw.reset()
white = hw.material("LighthouseWhite", (0.92, 0.92, 0.9), roughness=0.6)
red = hw.material("LighthouseRed", (0.72, 0.08, 0.06), roughness=0.55)
stone = hw.material("LighthouseStone", (0.45, 0.44, 0.41), roughness=0.95)
dark = hw.material("LighthouseDark", (0.1, 0.1, 0.11), metallic=0.5, roughness=0.5)
glass = hw.material("LanternGlass", (0.55, 0.7, 0.75), metallic=0.2, roughness=0.05, alpha=0.35)
light = hw.material("LanternLight", (1.0, 0.9, 0.6), roughness=0.2, emissive=(1.0, 0.85, 0.5))
window = hw.material("LighthouseWindow", (0.08, 0.1, 0.13), metallic=0.4, roughness=0.2)


def radius(y):
    """The tower's radius at height y: 3 m at its foot on the base, 2.3 m under the gallery."""
    return 3.0 - 0.7 * (y - 1.0) / 27.0


t = hw.Part("Lighthouse")
t.lathe((0, 0, 0), "y", [(0, 3.9), (1.0, 3.9), (1.0, 0)], stone, 16, smooth=False)
t.lathe((0, 0, 0), "y", [(1.0, radius(1.0)), (28.0, radius(28.0))], white, 16)
for y0, y1 in ((9.0, 12.0), (18.0, 21.0)):
    t.lathe((0, 0, 0), "y", [(y0, radius(y0) + 0.03), (y1, radius(y1) + 0.03)], red, 16)
# The door on -z and small windows up a spiral.
t.box((0, 2.2, -radius(2.2) - 0.02), (1.2, 2.4, 0.1), dark)
for k in range(5):
    y = 5.5 + k * 4.5
    a = math.radians(-90 + 70 * k)
    r = radius(y) + 0.02
    t.box((math.cos(a) * r, y, math.sin(a) * r), (0.6, 1.0, 0.6), window)
# The gallery: its deck, the railing's posts and rail, the lantern's wall.
t.lathe((0, 0, 0), "y", [(27.7, 2.4), (28.0, 3.4), (28.3, 3.4), (28.3, 0)], dark, 16, smooth=False)
hw_world.loop_lathe(t, (0, 0, 0), "y", [(29.3, 3.26), (29.3, 3.34), (29.4, 3.34), (29.4, 3.26)], dark, 16)
for i in range(12):
    a = 2 * math.pi * i / 12
    t.box((math.cos(a) * 3.3, 28.8, math.sin(a) * 3.3), (0.08, 1.0, 0.08), dark)
t.lathe((0, 0, 0), "y", [(28.3, 1.9), (29.0, 1.9), (29.0, 0)], red, 12, smooth=False)
t.lathe((0, 0, 0), "y", [(29.0, 1.7), (31.6, 1.7)], glass, 12)
t.lathe((0, 0, 0), "y", [(29.4, 0.0), (29.4, 0.5), (30.3, 0.7), (31.2, 0.5), (31.2, 0.0)], light, 10)
for i in range(6):
    a = 2 * math.pi * i / 6
    t.box((math.cos(a) * 1.72, 30.3, math.sin(a) * 1.72), (0.1, 2.6, 0.1), dark)
# The cupola, its ball and vane.
t.lathe((0, 0, 0), "y", [(31.6, 0.0), (31.6, 2.0), (32.2, 1.5), (33.0, 0.5), (33.2, 0.0)], red, 12, smooth=False)
t.cylinder((0, 33.6, 0), "y", 0.05, 1.0, dark, 6)
t.lathe((0, 33.3, 0), "y", [(0, 0), (0.05, 0.18), (0.3, 0.18), (0.35, 0)], dark, 8)
t.box((0.35, 34.0, 0), (0.7, 0.25, 0.03), dark)
t.finish((0, 0, 0))

# ---- the passenger terminal ---------------------------------------------------------------------
tglass = hw.material("TerminalGlass", (0.16, 0.3, 0.4), metallic=0.6, roughness=0.08)
mullion = hw.material("TerminalMullion", (0.6, 0.62, 0.65), metallic=0.7, roughness=0.35)
fascia = hw.material("TerminalFascia", (0.92, 0.92, 0.9), roughness=0.5)
plinth = hw.material("TerminalPlinth", (0.42, 0.42, 0.43), roughness=0.85)
roof = hw.material("TerminalRoof", (0.55, 0.58, 0.62), metallic=0.5, roughness=0.45)
blue = hw.material("TerminalBlue", (0.05, 0.2, 0.5), roughness=0.5)
glow = hw.material("TerminalGlow", (1.0, 0.93, 0.75), roughness=0.3, emissive=(0.8, 0.72, 0.5))
letters = hw.material("TerminalLetters", (0.05, 0.2, 0.5), roughness=0.4, emissive=(0.05, 0.15, 0.35))
plant = hw.material("TerminalPlant", (0.5, 0.5, 0.5), metallic=0.4, roughness=0.6)

m = hw.Part("PassengerTerminal")
half = 20.0
m.box((0, 0.3, 0), (40.0, 0.6, 40.0), plinth)
# The glass between the plinth and the fascia, a little in from the block's face; the lit band
# of the ceiling behind it.
m.box((0, 3.8, 0), (39.6, 6.4, 39.6), tglass)
for s in (-1, 1):
    m.box((0, 3.4, s * 19.81), (39.0, 0.15, 0.02), glow)
    m.box((s * 19.81, 3.4, 0), (0.02, 0.15, 39.0), glow)
    m.box((0, 3.9, s * 19.85), (40.0, 0.14, 0.1), mullion)
    m.box((s * 19.85, 3.9, 0), (0.1, 0.14, 40.0), mullion)
    for k in range(11):
        u = -20.0 + k * 4.0
        m.box((u, 3.8, s * 19.85), (0.2, 6.4, 0.12), mullion)
        m.box((s * 19.85, 3.8, u), (0.12, 6.4, 0.2), mullion)
# The fascia all round, its blue stripe, the name on the front and the back.
m.box((0, 8.5, 0), (40.0, 3.0, 40.0), fascia)
for s in (-1, 1):
    m.box((0, 7.15, s * 20.01), (40.0, 0.3, 0.02), blue)
    m.box((s * 20.01, 7.15, 0), (0.02, 0.3, 40.0), blue)
# The letters are laid about y = 0 on a scratch part, then lifted to the fascia's middle.
name = hw.Part("Scratch")
hw_world.lettering(name, "TERMINAL", letters, 22.0, 1.8, z=20.0)
hw_world.lettering(name, "TERMINAL", letters, 22.0, 1.8, z=20.0, turn=True)
bmesh.ops.translate(name.bm, vec=hw.to_blender((0, 8.6, 0)), verts=name.bm.verts)
m._take(name.bm, letters, orient=False)
# A shallow curved roof from the fascia's top, over the eaves by a metre each side.
arc = []
for i in range(13):
    tt = -1 + i / 6
    arc.append((21.0 * tt, 10.0 + 1.6 * (1 - tt * tt)))
m.extrude(arc + [(x, y + 0.4) for x, y in reversed(arc)], "z", -21.0, 42.0, roof)
m.extrude([(x, y) for x, y in arc[1:-1]], "z", -20.0, 40.0, fascia)
# The canopy over the doors on the front, its lit underside, the doors.
m.box((0, 4.9, 22.0), (16.0, 0.4, 4.4), fascia, bevel=0.1)
m.box((0, 4.68, 22.0), (15.0, 0.04, 3.8), glow)
m.box((0, 2.0, 19.95), (10.0, 2.8, 0.1), hw.material("TerminalDoors", (0.05, 0.08, 0.1), metallic=0.5,
                                                     roughness=0.1))
for x in (-5.0, 0.0, 5.0):
    m.box((x, 2.0, 20.0), (0.15, 2.8, 0.12), mullion)
# Plant on the roof: air handlers and a vent stack.
for x, z in ((-8.0, -6.0), (6.0, -8.0)):
    m.box((x, 12.2, z), (5.0, 1.6, 3.0), plant, bevel=0.05)
    m.cylinder((x - 1.2, 13.1, z), "y", 0.7, 0.2, dark, 10)
    m.cylinder((x + 1.2, 13.1, z), "y", 0.7, 0.2, dark, 10)
m.finish((0, 0, 0))

# ---- the harbour tug ----------------------------------------------------------------------------
# About the hull block's origin, the middle of its bottom 1 m under the water (the block 8 m by
# 4 m by 22 m, the cabin's 6 m by 3 m by 6 m on it 3 m further aft): a black hull with a red
# boot-top and a rope fender round it, the bow drawn to a point at +z, the wheelhouse on a deck
# house, the funnel, a towing hook aft and tyres hung along the sides.
tug_red = hw.material("TugRed", (0.6, 0.08, 0.05), metallic=0.2, roughness=0.55)
tug_black = hw.material("TugBlack", (0.06, 0.06, 0.07), metallic=0.2, roughness=0.5)
tug_white = hw.material("TugWhite", (0.9, 0.9, 0.87), roughness=0.5)
tug_deck = hw.material("TugDeck", (0.35, 0.3, 0.24), roughness=0.85)
fender = hw.material("TugFender", (0.04, 0.04, 0.04), roughness=0.9)
tug = hw.Part("Tug")
plan = [(-4.0, -11.0), (4.0, -11.0), (4.0, 5.0), (3.4, 8.0), (1.8, 10.2), (0.0, 11.0), (-1.8, 10.2), (-3.4, 8.0),
        (-4.0, 5.0)]
tug.extrude(plan, "y", 0.0, 1.6, tug_red)
tug.extrude(plan, "y", 1.6, 2.2, tug_black)
tug.extrude([(x * 0.96, z * 0.97) for x, z in plan], "y", 3.8, 0.2, tug_deck)
tug.extrude([(x * 1.03, z * 1.02) for x, z in plan], "y", 3.2, 0.45, fender)
# The deck house and the wheelhouse over it with windows all round, the mast and lamps.
tug.box((0, 5.5, -3.0), (6.0, 3.0, 6.0), tug_white, bevel=0.08)
tug.box((0, 8.0, -2.0), (4.6, 2.0, 3.6), tug_white, bevel=0.06)
tug.box((0, 8.2, -0.18), (4.2, 0.9, 0.05), window)
tug.box((0, 8.2, -3.82), (4.2, 0.9, 0.05), window)
for sx in (-1, 1):
    tug.box((sx * 2.32, 8.2, -2.0), (0.05, 0.9, 3.0), window)
    tug.box((sx * 3.02, 5.9, -3.0), (0.05, 0.8, 4.0), window)
tug.box((0, 9.1, -2.0), (5.0, 0.15, 4.0), tug_black)
tug.cylinder((0, 10.6, -2.6), "y", 0.08, 3.0, tug_black, 6)
tug.box((0, 11.6, -2.6), (1.4, 0.08, 0.08), tug_black)
tug.box((0, 7.6, -6.4), (1.6, 2.4, 1.6), tug_red, bevel=0.1)
tug.box((0, 8.9, -6.4), (1.65, 0.3, 1.65), tug_black)
# The towing hook and bitts aft, tyres along the sides.
tug.box((0, 4.6, -8.5), (0.6, 1.2, 0.6), tug_black)
for x in (-2.5, 2.5):
    tug.cylinder((x, 4.4, -10.0), "y", 0.2, 0.8, tug_black, 6)
for sx in (-1, 1):
    for z in (-8.0, -4.0, 0.0, 4.0):
        tug.lathe((sx * 4.18, 2.6, z), "x", [(-0.18, 0.25), (-0.18, 0.5), (0.18, 0.5), (0.18, 0.25), (-0.18, 0.25)],
                  fender, 8, smooth=False)
tug.finish((0, 0, 0))
hw.export()
