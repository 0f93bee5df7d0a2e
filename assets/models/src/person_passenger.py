# The taxi's passenger in a red jacket (parts about their middles, as the ride's clips move
# them): nodes PassengerLeg, PassengerArm, PassengerTorso, PassengerHead.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_props as props  # noqa: E402
import hwmodel as hw  # noqa: E402

hw.reset()
props.person("Passenger", shirt=(0.7, 0.1, 0.12), trousers=(0.12, 0.14, 0.25), hair=(0.25, 0.15, 0.06))
hw.export()
