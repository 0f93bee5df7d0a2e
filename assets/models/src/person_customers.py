# The food van's customers, their limbs hung from hip and shoulder as the walking clips swing
# them: a man in orange (Man...), a woman in a pink top and skirt (Girl...), a man in green
# (Green...); each has nodes Leg, Arm, Torso and Head.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_props as props  # noqa: E402
import hwmodel as hw  # noqa: E402

hw.reset()
props.person("Man", shirt=(0.8, 0.28, 0.12), trousers=(0.15, 0.18, 0.35), joints=True)
props.person("Girl", shirt=(0.72, 0.2, 0.55), trousers=(0.2, 0.2, 0.28), hair=(0.3, 0.18, 0.06), skirt=True, joints=True)
props.person("Green", shirt=(0.2, 0.5, 0.28), trousers=(0.35, 0.25, 0.15), hair=(0.05, 0.04, 0.03), joints=True)
hw.export()
