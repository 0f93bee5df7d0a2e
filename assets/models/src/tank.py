# The army tank: an olive hull with a sloped glacis, the turret with its long barrel a node of
# its own (`Turret`), tracks with skirts, and eight road wheels on the army tank preset's.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_vehicles as hv  # noqa: E402

wheels = []
for z in (2.1, 0.7, -0.7, -2.1):
    wheels += [(-1.4, 0.45, z, 0.45), (1.4, 0.45, z, 0.45)]
hv.tank({"name": "Tank", "wheels": wheels, "track_z": (-2.85, 2.85), "turret_at": (0, 2.15, -0.4)})
