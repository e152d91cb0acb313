#!/usr/bin/env python3
"""Draws the menus' pictures (backdrop, brand logo, button and card shapes,
padlock, coin, highlight frame, character portraits, store icons) as PNG files
under assets/Resources, from shapes in code: nothing is downloaded. The same
code gives the same bytes every run. Run: python3 tools/menu-art/make_menu_art.py
"""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "ui-style"))
from ui_style import STYLE  # noqa: E402

ROOT = os.path.join(HERE, "..", "..", "assets", "Resources")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) floats 0..1, y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            rows += bytes(max(0, min(255, int(round(c * 255)))) for c in (r, g, b, a))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(png)


def cover(distance, soft=1.0):
    """Coverage of a shape from its signed distance (negative inside), antialiased."""
    return max(0.0, min(1.0, 0.5 - distance / soft))


def over(base, colour, alpha):
    """Paints colour (rgb) with alpha over base (rgba)."""
    r, g, b, a = base
    out_a = alpha + a * (1 - alpha)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    mix = lambda c0, c1: (c1 * alpha + c0 * a * (1 - alpha)) / out_a
    return (mix(r, colour[0]), mix(g, colour[1]), mix(b, colour[2]), out_a)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rounded_box(x, y, cx, cy, hw, hh, radius):
    qx, qy = abs(x - cx) - hw + radius, abs(y - cy) - hh + radius
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius


def circle(x, y, cx, cy, radius):
    return math.hypot(x - cx, y - cy) - radius


def triangle(x, y, a, b, c):
    """Signed distance to a triangle (negative inside), points as (x, y)."""
    def edge(p, q):
        ex, ey = q[0] - p[0], q[1] - p[1]
        wx, wy = x - p[0], y - p[1]
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        return math.hypot(wx - ex * t, wy - ey * t), ex * wy - ey * wx
    d0, s0 = edge(a, b)
    d1, s1 = edge(b, c)
    d2, s2 = edge(c, a)
    inside = (s0 >= 0 and s1 >= 0 and s2 >= 0) or (s0 <= 0 and s1 <= 0 and s2 <= 0)
    d = min(d0, d1, d2)
    return -d if inside else d


def hash01(n):
    n = (n * 2654435761) & 0xFFFFFFFF
    n ^= n >> 15
    n = (n * 2246822519) & 0xFFFFFFFF
    n ^= n >> 13
    return (n & 0xFFFF) / 65535.0


def ridge(x, seed, scale, height):
    """A smooth hill line from a few sines: height above the base at column x."""
    return height * (0.55 + 0.25 * math.sin(x / scale + seed) + 0.12 * math.sin(x / (scale * 0.37) + seed * 2.1) +
                     0.08 * math.sin(x / (scale * 0.13) + seed * 3.7))


def sky(_x, y):
    # 64 x 256: deep night blue at the top to an ember glow at the horizon, a few stars.
    t = y / 256.0
    top, mid, low = (0.05, 0.07, 0.16), (0.17, 0.18, 0.33), (0.85, 0.45, 0.22)
    colour = lerp(top, mid, t / 0.6) if t < 0.6 else lerp(mid, low, (t - 0.6) / 0.4)
    return colour + (1.0,)


def forest(x, y):
    # 1024 x 256, transparent above: far blue mountains, near hills, a line of pines.
    h = 256.0
    base = (0.0, 0.0, 0.0, 0.0)
    far = h - 60 - ridge(x, 1.3, 90, 130)
    if y > far:
        base = over(base, (0.20, 0.22, 0.36), cover(far - y))
    near = h - 30 - ridge(x, 4.1, 60, 70)
    if y > near - 1:
        base = over(base, (0.10, 0.15, 0.20), cover(near - y))
    # Pines every 26 pixels, their heights from a hash.
    for k in (int(x // 26) - 1, int(x // 26), int(x // 26) + 1):
        cx = k * 26 + 13 + (hash01(k) - 0.5) * 10
        tall = 60 + hash01(k + 99) * 70
        foot = h - 8
        tip = (cx, foot - tall)
        d = triangle(x, y, tip, (cx - tall * 0.28, foot - 10), (cx + tall * 0.28, foot - 10))
        trunk = rounded_box(x, y, cx, foot - 6, 3, 8, 1)
        base = over(base, (0.04, 0.08, 0.08), cover(min(d, trunk)))
    if y > h - 18:
        base = over(base, (0.04, 0.08, 0.08), 1.0)
    return base


def logo(x, y):
    # 256 x 256: a snowy peak with an ember above it, in a dark disc with a warm ring.
    base = (0.0, 0.0, 0.0, 0.0)
    ring = circle(x, y, 128, 128, 118)
    base = over(base, (0.93, 0.55, 0.20), cover(ring))
    base = over(base, (0.10, 0.11, 0.18), cover(circle(x, y, 128, 128, 106)))
    peak = triangle(x, y, (128, 70), (46, 196), (210, 196))
    base = over(base, (0.30, 0.34, 0.48), cover(peak) * cover(circle(x, y, 128, 128, 106)))
    snow = triangle(x, y, (128, 70), (104, 110), (152, 110))
    base = over(base, (0.95, 0.96, 1.0), cover(snow))
    flame = min(circle(x, y, 128, 52, 16), triangle(x, y, (128, 14), (113, 48), (143, 48)))
    base = over(base, (1.0, 0.62, 0.18), cover(flame))
    base = over(base, (1.0, 0.88, 0.45), cover(circle(x, y, 128, 56, 8)))
    return base


def button_shape(width, height, radius, outline=3):
    def pixel(x, y):
        d = rounded_box(x, y, width / 2, height / 2, width / 2 - 1, height / 2 - 1, radius)
        shade = 1.0 - 0.22 * (y / height)  # lighter at the top
        rim = 0.78 if d > -outline else 1.0  # a darker edge
        c = shade * rim
        return (c, c, c, cover(d))
    return pixel


def frame(x, y):
    # 128 x 128: a gold rounded ring, transparent inside (the chosen level's highlight).
    outer = rounded_box(x, y, 64, 64, 63, 63, 22)
    inner = rounded_box(x, y, 64, 64, 55, 55, 16)
    a = cover(outer) * (1 - cover(inner))
    return (1.0, 0.80, 0.30, a)


def padlock(x, y):
    base = (0.0, 0.0, 0.0, 0.0)
    shackle = abs(circle(x, y, 32, 26, 13)) - 4
    if y > 30:
        shackle = max(shackle, 1.0)  # only the upper half of the ring
    base = over(base, (0.85, 0.86, 0.9), cover(shackle))
    body = rounded_box(x, y, 32, 42, 19, 15, 4)
    base = over(base, (0.93, 0.75, 0.30), cover(body))
    hole = min(circle(x, y, 32, 39, 4), rounded_box(x, y, 32, 46, 1.5, 6, 1))
    base = over(base, (0.25, 0.2, 0.1), cover(hole))
    return base


def coin(x, y):
    base = (0.0, 0.0, 0.0, 0.0)
    base = over(base, (0.78, 0.55, 0.12), cover(circle(x, y, 32, 32, 29)))
    base = over(base, (1.0, 0.80, 0.25), cover(circle(x, y, 32, 32, 23)))
    star = abs(circle(x, y, 32, 32, 12)) - 3
    base = over(base, (0.85, 0.60, 0.15), cover(star))
    return base


def star(x, y):
    # 64 x 64: a five-pointed star.
    ang = math.atan2(y - 34, x - 32)
    r = math.hypot(x - 32, y - 34)
    k = math.cos(5 * (ang + math.pi / 2)) * 0.5 + 0.5
    edge = 13 + 15 * k ** 3
    return (1.0, 0.82, 0.28, cover(r - edge))


def survivor(body, hat, skin, accent):
    def pixel(x, y):
        base = lerp((0.20, 0.28, 0.30), (0.08, 0.12, 0.14), y / 256.0) + (1.0,)
        torso = rounded_box(x, y, 96, 200, 58, 70, 26)
        base = over(base, body, cover(torso))
        base = over(base, accent, cover(rounded_box(x, y, 96, 165, 8, 40, 3)))  # a strap
        base = over(base, skin, cover(circle(x, y, 96, 92, 34)))
        brim = rounded_box(x, y, 96, 66, 56, 6, 4)
        crown = rounded_box(x, y, 96, 50, 32, 20, 10)
        base = over(base, hat, cover(min(brim, crown)))
        for ex in (84, 108):
            base = over(base, (0.1, 0.08, 0.06), cover(circle(x, y, ex, 94, 3.5)))
        return base
    return pixel


def cloak(x, y):
    base = (0.0, 0.0, 0.0, 0.0)
    d = triangle(x, y, (64, 14), (14, 116), (114, 116))
    base = over(base, (0.55, 0.18, 0.16), cover(d))
    base = over(base, (0.93, 0.78, 0.40), cover(circle(x, y, 64, 30, 9)))
    return base


def fishing(x, y):
    base = (0.0, 0.0, 0.0, 0.0)
    body = math.hypot((x - 60) / 40, (y - 64) / 22) - 1
    base = over(base, (0.35, 0.62, 0.78), cover(body * 20))
    tail = triangle(x, y, (96, 64), (122, 42), (122, 86))
    base = over(base, (0.30, 0.52, 0.70), cover(tail))
    base = over(base, (0.05, 0.05, 0.1), cover(circle(x, y, 38, 58, 5)))
    return base


def flint(x, y):
    base = (0.0, 0.0, 0.0, 0.0)
    stone = triangle(x, y, (30, 100), (70, 30), (100, 96))
    base = over(base, (0.55, 0.55, 0.60), cover(stone))
    for i in range(6):
        sx, sy = 76 + 30 * math.cos(i), 38 + 24 * math.sin(i * 1.7)
        base = over(base, (1.0, 0.7, 0.2), cover(circle(x, y, sx, sy, 4)))
    return base


def ammo(x, y):
    base = (0.0, 0.0, 0.0, 0.0)
    for cx in (38, 64, 90):
        shell = rounded_box(x, y, cx, 76, 10, 32, 4)
        tip = circle(x, y, cx, 44, 10)
        base = over(base, (0.80, 0.60, 0.25), cover(shell))
        base = over(base, (0.70, 0.70, 0.74), cover(max(tip, y - 48)))
    return base


def main():
    write_png("Menus/Sky.png", 64, 256, sky)
    write_png("Menus/Forest.png", 1024, 256, forest)
    write_png("Tamberworks/BrandLogo/EmberpeakGames.png", 256, 256, logo)
    # The style's shaded shapes (buttons, panels, round controls), tinted by whoever uses them.
    for name, look in STYLE["shapes"].items():
        if name.startswith("_"):
            continue
        width, height = look["size"]
        write_png(look["sprite"] + ".png", width, height,
                  button_shape(width, height, look["radius"], look["outline"]))
    write_png("Menus/Frame.png", 128, 128, frame)
    write_png("Menus/Padlock.png", 64, 64, padlock)
    write_png("Menus/Coin.png", 64, 64, coin)
    write_png("Menus/Star.png", 64, 64, star)
    write_png("Menus/Characters/Ranger.png", 192, 256,
              survivor((0.25, 0.45, 0.28), (0.45, 0.32, 0.18), (0.93, 0.76, 0.6), (0.6, 0.45, 0.25)))
    write_png("Menus/Characters/Scout.png", 192, 256,
              survivor((0.22, 0.35, 0.60), (0.75, 0.72, 0.62), (0.80, 0.62, 0.48), (0.85, 0.85, 0.9)))
    write_png("Menus/Characters/Trapper.png", 192, 256,
              survivor((0.55, 0.30, 0.18), (0.30, 0.22, 0.16), (0.90, 0.72, 0.56), (0.9, 0.8, 0.5)))
    write_png("Menus/Items/Cloak.png", 128, 128, cloak)
    write_png("Menus/Items/FishingKit.png", 128, 128, fishing)
    write_png("Menus/Items/Flint.png", 128, 128, flint)
    write_png("Menus/Items/Ammo.png", 128, 128, ammo)


if __name__ == "__main__":
    main()
