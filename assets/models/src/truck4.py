# Garage truck 4: the heavy three-axle tractor. A tall flat-fronted cab-over with a sleeper,
# dark green with a gold stripe, a light bar, twin tanks and painted bumper.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402


def light_bar(body, m):
    body.box((0, 3.72, 3.0), (2.0, 0.08, 0.12), m["black"])
    for i in range(6):
        body.box(((i - 2.5) * 0.32, 3.72, 3.07), (0.2, 0.1, 0.04), m["lamp"])
    body.box((0, 1.9, 0.2), (1.0, 0.45, 0.5), m["chassis"])  # battery and air tanks


hw.truck({
    "name": "Truck4",
    "paint": (0.05, 0.28, 0.14),
    "accent": (0.85, 0.65, 0.2),
    "rim": (0.15, 0.15, 0.16),
    "chassis": (0.08, 0.08, 0.09),
    "width": 2.5,
    "style": "flat",
    "cab_z": (1.3, 3.75),
    "cab_y": (1.2, 3.6),
    "sleeper": True,
    "rear": -3.5,
    "wheels": [(-1.1, 0.55, 2.9, 0.55), (1.1, 0.55, 2.9, 0.55), (-1.1, 0.55, -1.5, 0.55), (1.1, 0.55, -1.5, 0.55),
               (-1.1, 0.55, -2.7, 0.55), (1.1, 0.55, -2.7, 0.55)],
    "tank_z": (-0.8, 0.8),
    "tank_r": 0.32,
    "chrome_tanks": False,
    "stack_rise": 0.45,
    "heat_shields": True,
    "crossmembers": [-3.2, -2.1, -0.9, 0.9, 2.3],
    "grille_bars": 6,
    "chrome_grille": False,
    "bumper_mat": "paint",
    "bumper_y": 0.68,
    "lamp_y": 1.05,
    "steps": [0.5, 0.85, 1.15],
    "extras": [light_bar],
})
