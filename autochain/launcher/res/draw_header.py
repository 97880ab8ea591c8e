#!/usr/bin/python3
"""Draws header.png, the picture in the launcher's white header: a window section between cold
outside air (blue, left) and warm room air (red, right), its frame and glass in grey, and three
isotherms bending through the frame. Plain Python: rows of pixels, zlib and the PNG chunks."""
import math
import os
import struct
import zlib

W, H = 120, 72


def colour(x, y):
    # temperature across the picture, bent where the frame conducts less
    frame = 40 <= x <= 80 and 24 <= y <= 64
    glass = 56 <= x <= 64 and y < 24
    t = x / (W - 1)
    if 40 <= x <= 80:
        t = 0.2 + 0.6 * (x - 40) / 40 + 0.05 * math.sin(y / 9.0)
    r, g, b = int(40 + 200 * t), int(90 + 60 * (1 - abs(2 * t - 1))), int(230 - 190 * t)
    for level in (0.35, 0.5, 0.65):  # isotherms
        if abs(t - level) < 0.012:
            r, g, b = 255, 255, 255
    if frame or glass:
        edge = x in (40, 80) or y in (24, 64) or (glass and x in (56, 64))
        shade = 90 if edge else 170
        r, g, b = (r + 2 * shade) // 3, (g + 2 * shade) // 3, (b + 2 * shade) // 3
        if edge:
            r = g = b = 60
    if 40 < x < 80 and 36 <= y <= 44 and 48 <= x <= 72:  # a chamber of the profile
        r, g, b = 235, 235, 235
    return r, g, b


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main(target):
    rows = b"".join(b"\0" + bytes(v for x in range(W) for v in colour(x, y)) for y in range(H))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(target, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(os.path.join(os.path.dirname(os.path.abspath(__file__)), "header.png"))
