# The wrecked car of the accident scenes: a red saloon crushed in front, the roof pushed in,
# the bonnet buckled, the screen broken. It does not drive: its tyres are part of its body.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_vehicles as hv  # noqa: E402

hv.wreck("CarWreck", (0.6, 0.1, 0.08), burnt=False)
