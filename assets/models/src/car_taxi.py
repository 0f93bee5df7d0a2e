# The taxi: a yellow saloon with a checker band along its sides and a glowing roof sign.
# Wheels on the sports car preset's, which the taxi ride drives it with.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_vehicles as hv  # noqa: E402
import hwmodel as hw  # noqa: E402


def livery(body, m, spec):
    black = hw.material("CheckerDark", (0.03, 0.03, 0.03), roughness=0.4)
    white = hw.material("CheckerLight", (0.9, 0.9, 0.88), roughness=0.4)
    sign = hw.material("RoofSign", (1.0, 0.95, 0.6), roughness=0.3, emissive=(1.0, 0.85, 0.4))
    w = spec["width"] / 2
    # Two rows of squares along each side under the windows.
    n, z0, z1 = 12, -1.5, 1.5
    size = (z1 - z0) / n
    for s in (-1, 1):
        for i in range(n):
            for row in range(2):
                mat = black if (i + row) % 2 == 0 else white
                body.box((s * (w + 0.006), 0.85 + row * size * 0.5, z0 + (i + 0.5) * size),
                         (0.012, size * 0.5, size), mat)
    roof = spec["roof"]
    body.box((0, roof + 0.03, -0.3), (0.5, 0.06, 0.2), m["trim"])
    body.hull([(-0.1, roof + 0.06), (-0.15, roof + 0.28), (-0.45, roof + 0.28), (-0.5, roof + 0.06)], -0.45, 0.45,
              sign, bevel=0.03)


hv.car({"name": "Taxi", "paint": (0.95, 0.7, 0.05), "wheels": hv.SPORTS_WHEELS, "length": 4.3, "width": 1.8,
        "shape": "sedan", "roof": 1.5, "extras": [livery]})
