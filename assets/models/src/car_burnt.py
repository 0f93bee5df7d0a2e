# The burning car: a saloon charred black and rust, its glass gone, embers glowing in the
# cabin. The flames and smoke stay the levels' own (animated) parts. Its tyres are part of it.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_vehicles as hv  # noqa: E402

hv.wreck("CarBurnt", (0.1, 0.09, 0.085), burnt=True)
