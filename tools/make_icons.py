#!/usr/bin/env python3
"""Writes the desktop and home-screen icons: one 16 x 16 one-bit drawing, scaled by whole numbers so every
pixel stays a crisp square, in the two tones of the game's default palette.

    python3 tools/make_icons.py      # rewrites assets/icons/quellmoor-<size>.png

The drawing is below ('#' light, '.' dark, ' ' clear): a walled maze with the way out on the
right and the player, a light block, in the room at its heart.
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "icons")

DRAWING = [
    " ############## ",
    "##............##",
    "#.#####.######.#",
    "#.#...#......#.#",
    "#.#.#.######.#.#",
    "#...#........#.#",
    "###.#.######.#.#",
    "#...#.#....#...#",
    "#.###.#.XX.#.#..",
    "#.#...#.XX.#.#..",
    "#.#.###....#.#.#",
    "#.#...####.#.#.#",
    "#.###......#...#",
    "#.....######.#.#",
    "##............##",
    " ############## ",
]

# The default palette's two tones (assets/palettes/default.json).
LIGHT = (0xF0, 0xF6, 0xF0, 0xFF)
DARK = (0x22, 0x23, 0x23, 0xFF)
CLEAR = (0, 0, 0, 0)
SIZES = (16, 32, 48, 64, 128, 192, 512)


def pixel(ch):
    return {"#": LIGHT, "X": LIGHT, ".": DARK, " ": CLEAR}[ch]


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    assert len(DRAWING) == 16 and all(len(r) == 16 for r in DRAWING), "the drawing is 16 x 16"
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        scale = size // 16
        rows = []
        for line in DRAWING:
            row = [pixel(ch) for ch in line for _ in range(scale)]
            rows.extend([row] * scale)
        with open(os.path.join(OUT, "quellmoor-%d.png" % size), "wb") as f:
            f.write(png(size, size, rows))


if __name__ == "__main__":
    main()
