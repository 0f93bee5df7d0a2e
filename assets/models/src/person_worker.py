# A site worker in a hi-vis vest and a hard hat, for the Person template (parts about their
# middles): nodes WorkerLeg, WorkerArm, WorkerTorso, WorkerHead.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_props as props  # noqa: E402
import hwmodel as hw  # noqa: E402

hw.reset()
props.person("Worker", shirt=(0.2, 0.3, 0.55), trousers=(0.15, 0.18, 0.3), vest=(1.0, 0.45, 0.02),
             helmet=(0.95, 0.8, 0.05))
hw.export()
