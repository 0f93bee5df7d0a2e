# The steam engine for the railway workshop: a black frame on eight driving wheels joined by
# coupling rods, a red boiler with brass bands, the smokebox and chimney ahead, the steam dome,
# the cab with its windows and roof, buffers and a lamp on the front beam. Node TrainEngine is
# drawn about the engine's origin (the rails' top, under its middle); node TrainWheel about a
# wheel's hub, turning about its local y as the level's wheel cylinders stand.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_props as props  # noqa: E402
import hwmodel as hw  # noqa: E402

hw.reset()
red = hw.material("EngineRed", (0.5, 0.06, 0.05), metallic=0.2, roughness=0.35)
black = hw.material("EngineBlack", (0.04, 0.04, 0.045), metallic=0.3, roughness=0.55)
brass = hw.material("Brass", (0.8, 0.6, 0.22), metallic=0.9, roughness=0.25)
steel = hw.material("RodSteel", (0.6, 0.6, 0.62), metallic=0.9, roughness=0.3)
glass = hw.material("CabGlass", (0.12, 0.16, 0.2), roughness=0.05, alpha=0.5)
yellow = hw.material("BufferBeam", (0.8, 0.62, 0.08), roughness=0.4)
lamp = hw.material("Lamp", (0.95, 0.92, 0.8), roughness=0.1, emissive=(1.0, 0.95, 0.8))

e = hw.Part("TrainEngine")
# Frame, footplate and valances.
e.box((0, 0.75, 0), (1.6, 0.5, 9.0), black)
e.box((0, 1.05, 0.2), (2.5, 0.08, 8.6), black)
for s in (-1, 1):
    e.box((s * 1.22, 0.92, 0.2), (0.06, 0.22, 8.6), red)
# Boiler with its bands, the smokebox and its door.
e.lathe((0, 2.0, 1.2), "z", [(-2.9, 0.0), (-2.9, 0.95), (1.7, 0.95), (1.7, 0.0)], red, 12)
for z in (-1.6, 0.4):
    e.lathe((0, 2.0, 1.2 + z), "z", [(-0.05, 0.965), (0.05, 0.965)], brass, 12, smooth=False)
e.lathe((0, 2.0, 1.2), "z", [(1.7, 1.0), (3.3, 1.0), (3.3, 0.0)], black, 12)
e.lathe((0, 2.0, 4.5), "z", [(0.0, 0.75), (0.06, 0.6), (0.08, 0.0)], black, 12)
e.box((0, 2.0, 4.6), (0.1, 0.1, 0.06), brass)
e.box((0, 1.35, 3.0), (2.1, 0.6, 2.6), black)
# Chimney, dome and the whistle.
e.lathe((0, 0, 3.4), "y", [(2.8, 0.28), (3.7, 0.26), (3.8, 0.36), (4.0, 0.36), (4.0, 0)], black, 12)
e.lathe((0, 0, 0.8), "y", [(2.8, 0.45), (3.0, 0.42), (3.25, 0.3), (3.38, 0.0)], brass, 12)
e.lathe((0, 0, -1.2), "y", [(2.9, 0.2), (3.2, 0.18), (3.25, 0)], brass, 8)
e.cylinder((0, 3.3, -1.5), "y", 0.05, 0.4, brass, 6)
# The cab: side sheets with windows, the front spectacle plates, a curved roof.
e.box((0, 1.65, -4.45), (2.6, 1.1, 0.1), red)
for s in (-1, 1):
    e.box((s * 1.25, 1.7, -3.0), (0.1, 1.2, 3.0), red)
    e.box((s * 1.25, 3.15, -3.0), (0.1, 0.7, 3.0), red)
    e.box((s * 1.25, 2.6, -2.4), (0.1, 0.4, 1.2), red)
    e.box((s * 1.25, 2.6, -3.85), (0.1, 0.4, 1.3), red)
    e.box((s * 1.26, 2.6, -3.15), (0.04, 0.4, 0.2), glass)
    e.box((s * 0.7, 3.0, -1.52), (0.6, 0.5, 0.04), glass)
    e.box((s * 0.7, 3.0, -1.5), (0.7, 0.6, 0.06), brass)
e.box((0, 2.3, -1.5), (2.6, 2.4, 0.1), red)
e.hull([(-4.7, 3.5), (-1.3, 3.5), (-1.3, 3.65), (-3.0, 3.85), (-4.7, 3.65)], -1.45, 1.45, black)
# Buffer beam, buffers, the lamp, a coupling hook; the rear beam too.
for z, sgn in ((4.6, 1), (-4.55, -1)):
    e.box((0, 0.9, z), (2.6, 0.4, 0.3), yellow if sgn > 0 else black)
    for s in (-1, 1):
        e.cylinder((s * 0.85, 0.9, z + sgn * 0.3), "z", 0.1, 0.35, steel, 8)
        e.cylinder((s * 0.85, 0.9, z + sgn * 0.5), "z", 0.2, 0.06, steel, 10)
    e.box((0, 0.85, z + sgn * 0.22), (0.12, 0.12, 0.18), black)
e.box((0, 1.35, 4.78), (0.25, 0.25, 0.15), black)
e.box((0, 1.35, 4.86), (0.18, 0.18, 0.02), lamp)
# Coupling rods along the wheels on both sides, cylinders ahead of them.
for s in (-1, 1):
    e.box((s * 1.2, 0.5, 0), (0.05, 0.1, 6.2), steel)
    e.cylinder((s * 0.95, 1.0, 3.6), "z", 0.3, 1.0, black, 10)
e.finish((0, 0, 0))

w = hw.Part("TrainWheel")
w.lathe((0, 0, 0), "y", [(-0.1, 0.0), (-0.1, 0.54), (0.1, 0.54), (0.1, 0.5), (0.1, 0.0)], black, 12, smooth=False)
for k in range(2):
    a = k * math.pi / 2 + math.pi / 4
    props.bar(w, (-0.44 * math.cos(a), 0.11, -0.44 * math.sin(a)), (0.44 * math.cos(a), 0.11, 0.44 * math.sin(a)), 0.06,
              red)
w.finish((0, 0, 0))
hw.export()
