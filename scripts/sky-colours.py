#!/usr/bin/env python3
"""Prints the mean colour of the sky band of each PNG given: the rows from
11 % to 19 % of the height and the columns from 35 % to 65 % of the width,
which on a landscape gameplay picture lie between the timer and the
objective line, clear of the HUD, and above the hills. The README's level
screenshots are checked with it: the levels must differ in sky and light.

    python3 scripts/sky-colours.py docs/screenshots/level-*.png
"""

import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b, c = prev[x], prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def sky_mean(path):
    width, height, channels, rows = read_png(path)
    total, count = [0, 0, 0], 0
    for y in range(int(height * 0.11), int(height * 0.19)):
        for x in range(int(width * 0.35), int(width * 0.65)):
            for k in range(3):
                total[k] += rows[y][x * channels + k]
            count += 1
    return [t / count for t in total]


if __name__ == "__main__":
    for name in sys.argv[1:]:
        r, g, b = sky_mean(name)
        print(f"{name}: sky mean R {r:5.1f} G {g:5.1f} B {b:5.1f}")
