#!/usr/bin/env python3
"""Draws the game's icon, a truck with a box trailer on an amber badge, as PNGs of every
installed size and as an SVG, from one list of shapes. The outputs are checked in; run this
again after changing the shapes:  packaging/icon/draw_icon.py
"""
import math
import os
import struct
import zlib

SIZES = [16, 24, 32, 48, 64, 128, 256]

BADGE = (245, 166, 35)
BADGE_EDGE = (196, 122, 12)
BODY = (43, 47, 54)
GLASS = (196, 228, 245)
HUB = (190, 196, 204)

# Shapes in a unit square (y down), drawn in order: ("box", x0, y0, x1, y1, radius, colour) or
# ("circle", cx, cy, r, colour).
SHAPES = [
    ("box", 0.02, 0.02, 0.98, 0.98, 0.20, BADGE_EDGE),
    ("box", 0.05, 0.05, 0.95, 0.95, 0.17, BADGE),
    ("box", 0.10, 0.26, 0.60, 0.63, 0.035, BODY),        # trailer box
    ("box", 0.63, 0.38, 0.88, 0.66, 0.05, BODY),         # cab
    ("box", 0.72, 0.43, 0.84, 0.52, 0.02, GLASS),        # cab window
    ("box", 0.10, 0.60, 0.88, 0.68, 0.0, BODY),          # chassis
    ("circle", 0.24, 0.71, 0.105, BADGE),                # wheel arches cut into the chassis
    ("circle", 0.45, 0.71, 0.105, BADGE),
    ("circle", 0.76, 0.71, 0.105, BADGE),
    ("circle", 0.24, 0.71, 0.08, BODY),                  # wheels
    ("circle", 0.45, 0.71, 0.08, BODY),
    ("circle", 0.76, 0.71, 0.08, BODY),
    ("circle", 0.24, 0.71, 0.03, HUB),
    ("circle", 0.45, 0.71, 0.03, HUB),
    ("circle", 0.76, 0.71, 0.03, HUB),
]


def distance(shape, x, y):
    """Signed distance from (x, y) to the shape's edge, negative inside."""
    if shape[0] == "circle":
        _, cx, cy, r, _ = shape
        return math.hypot(x - cx, y - cy) - r
    _, x0, y0, x1, y1, r, _ = shape
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(x - (x0 + x1) / 2) - hx, abs(y - (y0 + y1) / 2) - hy
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def render(size):
    pixel = 1.0 / size
    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            x, y = (i + 0.5) * pixel, (j + 0.5) * pixel
            r = g = b = a = 0.0
            for shape in SHAPES:
                # Coverage of the pixel from the distance at its centre: a one-pixel soft edge.
                cover = min(max(0.5 - distance(shape, x, y) / pixel, 0.0), 1.0)
                if cover <= 0:
                    continue
                colour = shape[-1]
                r = colour[0] * cover + r * (1 - cover)
                g = colour[1] * cover + g * (1 - cover)
                b = colour[2] * cover + b * (1 - cover)
                a = cover + a * (1 - cover)
            # Colours above were mixed premultiplied; straight alpha for the PNG.
            if a > 0:
                r, g, b = r / a, g / a, b / a
            row += bytes(round(v) for v in (r, g, b, a * 255))
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    def hexcolour(c):
        return "#%02x%02x%02x" % c

    parts = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" height="256">']
    for shape in SHAPES:
        if shape[0] == "circle":
            _, cx, cy, r, c = shape
            parts.append('  <circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (cx * 256, cy * 256, r * 256, hexcolour(c)))
        else:
            _, x0, y0, x1, y1, r, c = shape
            parts.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>' %
                         (x0 * 256, y0 * 256, (x1 - x0) * 256, (y1 - y0) * 256, r * 256, hexcolour(c)))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for size in SIZES:
        with open(os.path.join(here, "haulworks-%d.png" % size), "wb") as f:
            f.write(png(size, render(size)))
    with open(os.path.join(here, "haulworks.svg"), "w") as f:
        f.write(svg())


if __name__ == "__main__":
    main()
