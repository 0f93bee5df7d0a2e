# The traffic's delivery van: white, with a green stripe along its box.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_vehicles as hv  # noqa: E402

hv.van({"name": "Van", "paint": (0.9, 0.9, 0.88), "stripe": (0.05, 0.4, 0.2),
        "wheels": hv.car_wheels(0.9, 0.4, 1.7, -1.7, 0.4)})
