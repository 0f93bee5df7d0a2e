# The forklift of the first mode's container job: the yard forklift with its mast set further
# forward, where that job's fork rig (which spreads its two forks) rides. Wheels on the forklift
# preset's; its carriage node is not used there (the rig draws its own forks).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_vehicles as hv  # noqa: E402

hv.forklift({"name": "Forklift", "paint": (0.95, 0.68, 0.04),
             "wheels": hv.car_wheels(0.6, 0.35, 0.7, -0.8, 0.35)[:2] + hv.car_wheels(0.55, 0.3, 0.7, -0.8, 0.3)[2:],
             "mast_z": 1.36, "mast_height": 3.2, "forks_at": (0, 0.15, 1.44), "fork_length": 1.1})
