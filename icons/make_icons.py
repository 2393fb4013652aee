#!/usr/bin/env python3
"""Draws the application icon and writes the icon files of the bundle.

Run from anywhere: python3 icons/make_icons.py. Uses only the standard
library (zlib, struct). The mark: a rounded dark square with a violet "D"
(a stem and a half ring), antialiased by 4x4 supersampling.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BG_TOP = (24, 24, 32)
BG_BOTTOM = (9, 9, 11)
ACCENT = (139, 108, 255)


def coverage(x, y, size):
    """Returns (background alpha, accent alpha) at a point in unit space."""
    r = 0.22  # corner radius of the square
    dx = max(abs(x - 0.5) - (0.5 - r), 0.0)
    dy = max(abs(y - 0.5) - (0.5 - r), 0.0)
    inside_square = dx * dx + dy * dy <= r * r
    if not inside_square:
        return 0.0, 0.0
    # The "D": a stem from x 0.30 to 0.40 and a ring around (0.45, 0.5).
    stem = 0.30 <= x <= 0.41 and 0.26 <= y <= 0.74
    cx, cy = 0.45, 0.5
    d = math.hypot(x - cx, y - cy)
    ring = x >= cx and 0.13 <= d <= 0.24
    bars = (0.30 <= x <= cx) and (0.26 <= y <= 0.37 or 0.63 <= y <= 0.74)
    return 1.0, 1.0 if (stem or ring or bars) else 0.0


def render(size):
    n = 4
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            bg = acc = 0.0
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) / size
                    y = (py + (sy + 0.5) / n) / size
                    b, a = coverage(x, y, size)
                    bg += b
                    acc += a
            bg /= n * n
            acc /= n * n
            t = py / max(size - 1, 1)
            base = [BG_TOP[i] * (1 - t) + BG_BOTTOM[i] * t for i in range(3)]
            mix = acc / bg if bg > 0 else 0.0
            rgb = [round(base[i] * (1 - mix) + ACCENT[i] * mix) for i in range(3)]
            row += bytes(rgb) + bytes([round(255 * bg)])
        rows.append(bytes(row))
    return rows


def png(rows, size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ico(images):
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, data in images:
        dim = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        blobs += data
        offset += len(data)
    return head + entries + blobs


def icns(parts):
    body = b"".join(kind + struct.pack(">I", len(data) + 8) + data for kind, data in parts)
    return b"icns" + struct.pack(">I", len(body) + 8) + body


def main():
    pngs = {s: png(render(s), s) for s in (16, 32, 48, 128, 256)}
    files = {
        "32x32.png": pngs[32],
        "128x128.png": pngs[128],
        "128x128@2x.png": pngs[256],
        "icon.ico": ico([(s, pngs[s]) for s in (16, 32, 48, 256)]),
        "icon.icns": icns([(b"icp4", pngs[16]), (b"icp5", pngs[32]), (b"ic07", pngs[128]), (b"ic08", pngs[256])]),
    }
    for name, data in files.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
