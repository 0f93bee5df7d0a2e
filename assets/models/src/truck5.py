# Garage truck 5: the four-axle heavy hauler. A long-nosed cab with two steered axles, black
# and chrome with a silver stripe, a deep bumper, big tanks and a ballast box.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402


def ballast(body, m):
    body.box((0, 1.45, -0.5), (2.0, 0.7, 1.2), m["chassis"], bevel=0.04)
    body.box((0, 1.83, -0.5), (2.05, 0.06, 1.25), m["chrome"])
    for s in (-1, 1):
        body.lathe((s * 1.5, 0, 3.0), "y", [(2.2, 0.0), (2.2, 0.18), (3.1, 0.18), (3.1, 0.0)], m["chrome"], 10)


hw.truck({
    "name": "Truck5",
    "paint": (0.02, 0.02, 0.025),
    "accent": (0.7, 0.72, 0.75),
    "rim": (0.9, 0.9, 0.92),
    "width": 2.55,
    "style": "bonnet",
    "cab_z": (1.2, 3.25),
    "cab_y": (1.25, 3.45),
    "bonnet": (2.3, 5.0),
    "rear": -3.6,
    "wheels": [(-1.15, 0.6, 3.2, 0.6), (1.15, 0.6, 3.2, 0.6), (-1.15, 0.6, 1.8, 0.6), (1.15, 0.6, 1.8, 0.6),
               (-1.15, 0.6, -1.6, 0.6), (1.15, 0.6, -1.6, 0.6), (-1.15, 0.6, -2.9, 0.6), (1.15, 0.6, -2.9, 0.6)],
    "tank_z": (-1.0, 1.0),
    "tank_r": 0.34,
    "stack_rise": 0.9,
    "crossmembers": [-3.3, -2.2, -1.0, 0.6, 2.5, 4.0],
    "grille_bars": 9,
    "bumper_y": 0.75,
    "lamp_y": 1.3,
    "tyre_width": 0.38,
    "rail_y": 1.0,
    "extras": [ballast],
})
