# Garage truck 2: the two-axle flatbed. A sloped cab-over in red with a white stripe, a roof
# fairing, twin stacks and a headboard behind the cab.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402


def headboard(body, m):
    body.box((0, 1.7, 0.8), (2.2, 1.3, 0.08), m["chassis"])
    for x in (-0.9, -0.3, 0.3, 0.9):
        body.box((x, 1.7, 0.76), (0.08, 1.3, 0.06), m["chrome"])
    body.box((0, 1.12, -0.6), (2.2, 0.1, 2.6), m["chassis"])


hw.truck({
    "name": "Truck2",
    "paint": (0.7, 0.05, 0.04),
    "accent": (0.92, 0.92, 0.9),
    "rim": (0.82, 0.82, 0.84),
    "width": 2.4,
    "style": "sloped",
    "cab_z": (1.1, 3.6),
    "cab_y": (1.1, 3.3),
    "rear": -3.4,
    "wheels": [(-1.05, 0.52, 2.6, 0.52), (1.05, 0.52, 2.6, 0.52), (-1.05, 0.52, -2.0, 0.52), (1.05, 0.52, -2.0, 0.52)],
    "tank_z": (-0.9, 0.5),
    "tank_r": 0.28,
    "fairing": 0.7,
    "crossmembers": [-3.0, -1.2, 0.4, 1.9],
    "grille_bars": 4,
    "bumper_y": 0.65,
    "lamp_y": 1.0,
    "visor": True,
    "extras": [headboard],
})
