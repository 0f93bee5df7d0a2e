# The police car: a white saloon with blue door bands and bonnet, a push bar, and a light bar
# whose red and blue lamps glow. Wheels on the police car preset's.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_vehicles as hv  # noqa: E402
import hwmodel as hw  # noqa: E402


def livery(body, m, spec):
    blue = hw.material("PoliceBlue", (0.03, 0.08, 0.35), metallic=0.3, roughness=0.35)
    red_lamp = hw.material("LampRed", (1.0, 0.08, 0.06), roughness=0.15, emissive=(1.0, 0.06, 0.04))
    blue_lamp = hw.material("LampBlue", (0.08, 0.25, 1.0), roughness=0.15, emissive=(0.05, 0.25, 1.0))
    half, w = spec["length"] / 2, spec["width"] / 2
    for s in (-1, 1):
        body.box((s * (w + 0.006), 0.62, -0.1), (0.012, 0.3, 2.6), blue)
    hv.slab(body, (half - 0.34, 0.785), (0.95, 1.005), 0.01, -0.6, 0.6, blue)
    # The light bar on the roof: a dark base and a red and a blue lamp.
    roof = spec["roof"]
    body.box((0, roof + 0.04, -0.35), (1.2, 0.08, 0.3), m["trim"], bevel=0.02)
    body.box((-0.32, roof + 0.13, -0.35), (0.52, 0.12, 0.26), red_lamp, bevel=0.03)
    body.box((0.32, roof + 0.13, -0.35), (0.52, 0.12, 0.26), blue_lamp, bevel=0.03)
    # The push bar over the front bumper.
    for x in (-0.35, 0.35):
        body.box((x, 0.55, half + 0.16), (0.08, 0.55, 0.06), m["trim"])
    body.box((0, 0.72, half + 0.17), (0.9, 0.07, 0.07), m["trim"])
    body.box((0, 0.42, half + 0.17), (0.9, 0.07, 0.07), m["trim"])


hv.car({"name": "PoliceCar", "paint": (0.92, 0.92, 0.93), "wheels": hv.POLICE_WHEELS, "length": 4.4, "width": 1.8,
        "shape": "sedan", "roof": 1.5, "extras": [livery]})
