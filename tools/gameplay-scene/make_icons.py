#!/usr/bin/env python3
"""Writes the gameplay screen's icons (32x32 PNGs, a few hundred bytes each)
under assets/Resources/Gameplay/Icons: the inventory's items, one per way of
losing a level, the vitals bars' marks, the touch controls' marks, the
crosshair and the win panel's star. Simple shapes drawn pixel by pixel, so
nothing is downloaded. The white ones are tinted where they are used (the
crosshair turns colour over something usable, the stars are lit or dim).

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


WHITE = (255, 255, 255)


def snowflake(x, y):
    return min(abs(x), abs(y), abs(x - y) / math.sqrt(2)) < 2.2 and x * x + y * y < 196


def drumstick(x, y):
    # the meat up and right, the bone down and left with its knob
    meat = ((x - 4) / 9) ** 2 + ((y - 4) / 8) ** 2 < 1
    bone = abs((x - y) / math.sqrt(2)) < 2.2 and -11 < x < 0 and -11 < y < 0
    knob = math.hypot(x + 11, y + 8) < 3 or math.hypot(x + 8, y + 11) < 3
    return meat or bone or knob


def flame(x, y):
    # a round base narrowing to a flickering tip, with a tongue at each side
    if y < -3:
        return math.hypot(x, y + 3) < 9
    body = abs(x - 2.5 * math.sin((y + 3) / 5)) < 9 * (1 - (y + 3) / 17) and y < 14
    tongues = any(math.hypot(x - sx, y - 2) < 2.6 and y > 0 for sx in (-8, 8))
    return body or tongues


def clock(x, y):
    r = math.hypot(x, y)
    hands = (abs(x) < 1.6 and 0 <= y < 9) or (abs(y) < 1.6 and 0 <= x < 6)
    return 10.5 < r < 13.5 or (r < 10.5 and hands) or r < 2.2


def hand(x, y):
    palm = abs(x) < 8 and -12 < y < 0
    fingers = y >= -1 and any(abs(x - fx) < 1.4 and y < top for fx, top in ((-6.5, 7), (-2.2, 11), (2.2, 11), (6.5, 8)))
    thumb = abs((x + 8) - (y + 4)) < 2.2 and -13 < x < -7 and -7 < y < 0
    return palm or fingers or thumb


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
    # The loss panel's reasons, one each: a drumstick, a snowflake, a clock.
    "ReasonHunger": (lambda x, y: drumstick(x, y), (235, 160, 70)),
    "ReasonCold": (lambda x, y: snowflake(x, y), (200, 225, 255)),
    "ReasonTime": (lambda x, y: clock(x, y), (245, 220, 140)),
    # The vitals bars' marks, drawn white over the bars' colours.
    "Hunger": (lambda x, y: drumstick(x, y), WHITE),
    "Warmth": (lambda x, y: flame(x, y), WHITE),
    # The touch controls' marks and the crosshair, tinted where they are used.
    "Use": (lambda x, y: hand(x, y), WHITE),
    "Pause": (lambda x, y: abs(y) < 10 and 3 < abs(x) < 8, WHITE),
    "Crosshair": (lambda x, y: 8.5 < math.hypot(x, y) < 11.5 or math.hypot(x, y) < 2.6
                  or (abs(x) < 1.3 and 11 < abs(y) < 15) or (abs(y) < 1.3 and 11 < abs(x) < 15), WHITE),
    # white, so the win panel tints it lit or dim
    "Star": (star, (255, 255, 255)),
}

if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    for name, (inside, color) in ICONS.items():
        (OUT / f"{name}.png").write_bytes(png(draw(inside, color)))
