# The cars garage's open shed, one node drawn about its back wall's foot (ShedBack, 60 m along
# x, 6 m high, 0.6 m thick): the ribbed back wall, five steel columns along the front 24 m out
# (at x = -28 to 28 every 14 m), the portal beams over them and the roof from 6 m up, 26 m deep
# from 1 m behind the wall, its gutter and the lamps under it.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
clad = hw.material("ShedCladding", (0.6, 0.63, 0.66), metallic=0.4, roughness=0.5)
rib = hw.material("ShedRib", (0.48, 0.5, 0.53), metallic=0.5, roughness=0.5)
blue = hw.material("ShedBlue", (0.1, 0.25, 0.55), metallic=0.3, roughness=0.5)
steel = hw.material("ShedSteel", (0.3, 0.32, 0.35), metallic=0.7, roughness=0.4)
roof = hw.material("ShedRoof", (0.5, 0.52, 0.55), metallic=0.5, roughness=0.45)
lamp = hw.material("ShedLamp", (1.0, 0.97, 0.9), roughness=0.2, emissive=(0.9, 0.88, 0.8))
kerb = hw.material("ShedKerb", (0.85, 0.75, 0.1), roughness=0.6)

s = hw.Part("CarShed")
s.box((0, 3.0, 0), (60.0, 6.0, 0.6), clad)
s.box((0, 0.6, 0.31), (60.0, 1.2, 0.04), blue)
for k in range(25):
    s.box((-29.0 + k * 58.0 / 24, 3.6, 0.33), (0.18, 4.8, 0.06), rib)
for x in (-28.0, -14.0, 0.0, 14.0, 28.0):
    s.box((x, 3.0, 24.0), (0.5, 6.0, 0.5), steel)
    s.box((x, 0.4, 24.0), (0.7, 0.8, 0.7), kerb)
    # The portal beam from the wall to the column, under the roof.
    s.box((x, 5.7, 12.0), (0.3, 0.6, 24.6), steel)
s.box((0, 5.7, 24.0), (60.4, 0.6, 0.35), steel)
s.box((0, 6.3, 12.0), (60.6, 0.6, 26.0), roof)
s.box((0, 6.1, 25.05), (60.6, 0.35, 0.3), blue)
for k in range(4):
    x = -21.0 + k * 14.0
    for z in (6.0, 18.0):
        s.box((x, 5.35, z), (3.0, 0.1, 0.4), lamp)
s.finish((0, 0, 0))
hw.export()
