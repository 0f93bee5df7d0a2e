# Garage truck 1: the light two-axle box truck. A short flat-fronted cab-over in white and
# blue, a tool box behind the cab, single stack, one fuel tank.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402


def tool_box(body, m):
    body.box((0, 1.45, 0.35), (2.1, 0.9, 0.9), m["accent"], bevel=0.05)
    body.box((0, 1.92, 0.35), (2.14, 0.05, 0.94), m["chrome"])


hw.truck({
    "name": "Truck1",
    "paint": (0.86, 0.87, 0.88),
    "accent": (0.05, 0.2, 0.6),
    "rim": (0.75, 0.76, 0.8),
    "width": 2.3,
    "style": "flat",
    "cab_z": (1.0, 3.45),
    "cab_y": (1.05, 3.2),
    "rear": -3.3,
    "wheels": [(-1.0, 0.5, 2.4, 0.5), (1.0, 0.5, 2.4, 0.5), (-1.0, 0.5, -1.9, 0.5), (1.0, 0.5, -1.9, 0.5)],
    "tank_z": (-0.6, 0.6),
    "tanks": (-1,),
    "tank_r": 0.26,
    "stacks": (1,),
    "crossmembers": [-2.9, -1.2, 0.3, 1.8],
    "grille_bars": 3,
    "bumper_y": 0.62,
    "lamp_y": 0.95,
    "tyre_width": 0.3,
    "extras": [tool_box],
})
