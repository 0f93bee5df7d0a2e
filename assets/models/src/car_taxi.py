# The taxi: a yellow saloon with a checker band along its sides and a glowing roof sign.
# Wheels on the sports car preset's, which the taxi ride drives it with.
#
# Two roots: the car (`Taxi`, which the taxi names as its node) and its left rear door
# (`TaxiDoorL`), which the taxi ride's door hinge draws about its own origin: the hinge stands at
# the door's rear edge on the body's side, and the ride's clip swings the door's front out. The
# body keeps a dark opening behind that door, so an open door shows a way in.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hw_vehicles as hv  # noqa: E402
import hwmodel as hw  # noqa: E402

HINGE = (-0.9, 0.0, -1.1)  # the door's hinge on the left side at its rear seam
DOOR_Z = (-1.09, -0.14)  # rear and front edges, just inside the body's seams
REAR_ARCH = (-1.3, 0.33, 0.4)  # the rear wheel's arch: middle (z, y) and radius
BAND = (12, -1.5, 1.5)  # the checker band's squares: count, first and last z


def door_outline():
    """The door's side view [(z, y), ...]: under the belt from its front edge back, over the rear
    wheel's arch."""
    z0, z1 = DOOR_Z
    az, ay, ar = REAR_ARCH
    top = math.degrees(math.acos((z0 - az) / ar))
    arch = [(az + ar * math.cos(math.radians(a)), ay + ar * math.sin(math.radians(a)) + 0.01)
            for a in (0, top / 3, 2 * top / 3, top)]
    return [(z1, 0.32), (z1, 0.99), (z0, 0.99)] + list(reversed(arch)) + [(az + ar + 0.02, 0.32)]


# The window follows the rear pillar's slope at the back and the roof's line on top.
WINDOW = [(-0.2, 1.01), (-0.2, 1.43), (-0.96, 1.43), (-1.09, 1.27), (-1.09, 1.01)]


def squares(clip):
    """The checker band's squares as (z0, z1, column, row): `clip` None all of them, else
    (inside, (z0, z1)): only their parts inside that stretch, or outside it."""
    n, z0, z1 = BAND
    size = (z1 - z0) / n
    out = []
    for i in range(n):
        a, b = z0 + i * size, z0 + (i + 1) * size
        for row in range(2):
            if clip is None:
                out.append((a, b, i, row))
                continue
            inside, (c0, c1) = clip
            if inside:
                lo, hi = max(a, c0), min(b, c1)
                if hi - lo > 0.005:
                    out.append((lo, hi, i, row))
            else:
                for lo, hi in ((a, min(b, c0)), (max(a, c1), b)):
                    if hi - lo > 0.005:
                        out.append((lo, hi, i, row))
    return out


def checker(part, x, clip, black, white):
    size = (BAND[2] - BAND[1]) / BAND[0]
    for lo, hi, i, row in squares(clip):
        mat = black if (i + row) % 2 == 0 else white
        part.box((x, 0.85 + row * size * 0.5, (lo + hi) / 2), (0.012, size * 0.5, hi - lo), mat)


def materials():
    return (hw.material("CheckerDark", (0.03, 0.03, 0.03), roughness=0.4),
            hw.material("CheckerLight", (0.9, 0.9, 0.88), roughness=0.4),
            hw.material("DoorInside", (0.06, 0.06, 0.065), roughness=0.85))


def livery(body, m, spec):
    black, white, inside = materials()
    sign = hw.material("RoofSign", (1.0, 0.95, 0.6), roughness=0.3, emissive=(1.0, 0.85, 0.4))
    w = spec["width"] / 2
    # Two rows of squares along each side under the windows; the left door carries its own.
    for s in (-1, 1):
        checker(body, s * (w + 0.006), (False, (DOOR_Z[0] - 0.01, DOOR_Z[1] + 0.01)) if s < 0 else None, black,
                white)
    # The opening behind the left door, dark under its skin and its window.
    body.hull(door_outline(), -w - 0.004, -w + 0.002, inside)
    body.hull(WINDOW, -w + 0.114, -w + 0.12, inside)
    roof = spec["roof"]
    body.box((0, roof + 0.03, -0.3), (0.5, 0.06, 0.2), m["trim"])
    body.hull([(-0.1, roof + 0.06), (-0.15, roof + 0.28), (-0.45, roof + 0.28), (-0.5, roof + 0.06)], -0.45, 0.45,
              sign, bevel=0.03)


def door(m, spec):
    """The left rear door about its hinge: the painted skin with its checker band and handle, a
    dark lining inside, the window in its frame up to the roof line."""
    black, white, inside = materials()
    w = spec["width"] / 2
    d = hw.Part("TaxiDoorL")
    hv.chamfered_hull(d, door_outline(), -w - 0.03, -w, m["paint"], 0.008)
    d.hull(door_outline(), -w, -w + 0.04, inside)
    d.box((-w + 0.045, 1.0, sum(DOOR_Z) / 2), (0.15, 0.025, DOOR_Z[1] - DOOR_Z[0]), m["paint"])
    checker(d, -w - 0.036, (True, DOOR_Z), black, white)
    d.box((-w - 0.045, 0.9, -0.3), (0.02, 0.03, 0.14), m["chrome"])
    d.hull(WINDOW, -w + 0.104, -w + 0.112, m["glass"])
    d.box((-w + 0.11, 1.445, -0.58), (0.035, 0.03, 0.78), m["paint"])
    d.box((-w + 0.11, 1.22, -0.17), (0.035, 0.44, 0.06), m["paint"])
    d.finish(HINGE)


hv.car({"name": "Taxi", "paint": (0.95, 0.7, 0.05), "wheels": hv.SPORTS_WHEELS, "length": 4.3, "width": 1.8,
        "shape": "sedan", "roof": 1.5, "extras": [livery], "nodes": [door], "door_nodes": (-1,)})
