# The forklift the templates and the loading bays use: yellow, with a black counterweight and
# overhead guard, a grey mast, the carriage and forks a node of their own. Wheels on the
# forklift preset's (drive wheels in front, steered ones at the back).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_vehicles as hv  # noqa: E402

hv.forklift({"name": "Forklift", "paint": (0.95, 0.68, 0.04),
             "wheels": hv.car_wheels(0.6, 0.35, 0.7, -0.8, 0.35)[:2] + hv.car_wheels(0.55, 0.3, 0.7, -0.8, 0.3)[2:],
             "mast_z": 1.02, "mast_height": 3.2, "forks_at": (0, 0.15, 1.1), "fork_length": 1.1})
