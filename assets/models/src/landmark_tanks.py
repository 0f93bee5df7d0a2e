# The storage tanks of the refineries and depots, one node per size (diameter by height in
# metres, as the scenes' cylinders have them), each standing on its origin.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_world  # noqa: E402

hw.reset()
shell = hw.material("TankShell", (0.92, 0.92, 0.9), roughness=0.85)
roof = hw.material("TankRoof", (0.62, 0.63, 0.64), metallic=0.4, roughness=0.5)
band = hw.material("TankBand", (0.75, 0.1, 0.06), roughness=0.5)
steel = hw.material("TankSteel", (0.45, 0.46, 0.48), metallic=0.7, roughness=0.45)

for d, h in ((18, 12), (20, 11), (18, 13), (20, 13), (18, 11), (11, 9), (12, 10)):
    hw_world.storage_tank(f"Tank{d}x{h}", float(d), float(h), shell, roof, band, steel)
hw.export()
