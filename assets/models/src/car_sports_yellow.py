# The yellow sports car: low and wide, a long bonnet, a raked screen, a rear wing and two racing
# stripes over bonnet and roof. Wheels on the sports car preset's.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_vehicles as hv  # noqa: E402

hv.sports_car("SportsCarYellow", (0.95, 0.62, 0.02), stripe=(0.05, 0.05, 0.05))
