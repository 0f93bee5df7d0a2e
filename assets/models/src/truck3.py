# Garage truck 3: the three-axle tractor, the default hauler. A bonneted cab in yellow with a
# black stripe, chrome grille and tall twin stacks.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402


def air_cleaners(body, m):
    for s in (-1, 1):
        body.lathe((s * 1.42, 0, 2.95), "y", [(2.1, 0.0), (2.1, 0.17), (2.9, 0.17), (2.9, 0.0)], m["chrome"], 10)


hw.truck({
    "name": "Truck3",
    "paint": (0.95, 0.65, 0.05),
    "accent": (0.03, 0.03, 0.03),
    "rim": (0.85, 0.85, 0.86),
    "width": 2.4,
    "style": "bonnet",
    "cab_z": (1.2, 3.1),
    "cab_y": (1.15, 3.25),
    "bonnet": (2.15, 4.6),
    "rear": -3.4,
    "wheels": [(-1.05, 0.55, 2.8, 0.55), (1.05, 0.55, 2.8, 0.55), (-1.05, 0.55, -1.4, 0.55),
               (1.05, 0.55, -1.4, 0.55), (-1.05, 0.55, -2.6, 0.55), (1.05, 0.55, -2.6, 0.55)],
    "tank_z": (-0.7, 0.9),
    "tank_r": 0.3,
    "stack_rise": 0.7,
    "crossmembers": [-3.1, -2.0, -0.8, 0.9, 2.2, 3.6],
    "grille_bars": 7,
    "bumper_y": 0.62,
    "lamp_y": 1.35,
    "extras": [air_cleaners],
})
