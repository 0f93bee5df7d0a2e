# The everyday saloon: the parked and waiting cars, the traffic's saloons and the proving
# ground's car. Wheels on the sports car preset's, which the proving ground drives it with.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_vehicles as hv  # noqa: E402

hv.car({"name": "Sedan", "paint": (0.12, 0.3, 0.68), "wheels": hv.SPORTS_WHEELS, "length": 4.3, "width": 1.8,
        "shape": "sedan", "roof": 1.5})
