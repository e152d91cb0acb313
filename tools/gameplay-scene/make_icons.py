#!/usr/bin/env python3
"""Writes the inventory, loss-reason and win-panel star icons (32x32 PNGs, a few hundred
bytes each) under assets/Resources/Gameplay/Icons: simple shapes drawn
pixel by pixel, so nothing is downloaded.

    python3 tools/gameplay-scene/make_icons.py"""

import math
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets/Resources/Gameplay/Icons"
N = 32


def png(pixels):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(inside, color):
    return [[color + (255,) if inside(x + 0.5 - N / 2, N / 2 - y - 0.5) else (0, 0, 0, 0) for x in range(N)]
            for y in range(N)]


def star(x, y, outer=15.0, inner=6.2):
    """Inside a five-pointed star standing on two points (ray casting over
    its ten corners)."""
    corners = [((outer if i % 2 == 0 else inner) * math.sin(i * math.pi / 5),
                (outer if i % 2 == 0 else inner) * math.cos(i * math.pi / 5)) for i in range(10)]
    inside = False
    for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


ICONS = {
    # a log lying across the icon
    "Wood": (lambda x, y: abs(y + 0.35 * x) < 4.5 and abs(x) < 13, (150, 95, 45)),
    "Stone": (lambda x, y: (x / 12) ** 2 + (y / 8) ** 2 < 1, (150, 150, 145)),
    # body and tail
    "Fish": (lambda x, y: (x / 10) ** 2 + (y / 5.5) ** 2 < 1 or (x < -8 and abs(y) < (-8 - x) * 0.9 and x > -15),
             (120, 165, 200)),
    # a snowflake-like cross: cold and hunger
    "Reason": (lambda x, y: min(abs(x), abs(y), abs(x - y) / math.sqrt(2)) < 2.2 and x * x + y * y < 196,
               (200, 225, 255)),
    # white, so the win panel tints it lit or dim
    "Star": (star, (255, 255, 255)),
}

if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    for name, (inside, color) in ICONS.items():
        (OUT / f"{name}.png").write_bytes(png(draw(inside, color)))
