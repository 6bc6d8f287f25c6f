#!/usr/bin/env python3
"""Writes the effect sprites that are easier to compute than to draw by hand: the round view
masks with their dithered rims, and the outlined damage numbers and hit icons.

    python3 tools/make_fx_sprites.py      # rewrites assets/sprites/masks/*.sprite and fx/*.sprite

Numbers and icons are drawn below as small glyphs ('X' lit); each gets a one-pixel dark outline
so that it reads on any floor.
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")

DIGITS = {
    "0": ["XXX", "X.X", "X.X", "X.X", "XXX"],
    "1": [".X.", "XX.", ".X.", ".X.", "XXX"],
    "2": ["XXX", "..X", "XXX", "X..", "XXX"],
    "3": ["XXX", "..X", ".XX", "..X", "XXX"],
    "4": ["X.X", "X.X", "XXX", "..X", "..X"],
    "5": ["XXX", "X..", "XXX", "..X", "XXX"],
    "6": ["XXX", "X..", "XXX", "X.X", "XXX"],
    "7": ["XXX", "..X", ".X.", ".X.", ".X."],
    "8": ["XXX", "X.X", "XXX", "X.X", "XXX"],
    "9": ["XXX", "X.X", "XXX", "..X", "XXX"],
    "+": ["...", ".X.", "XXX", ".X.", "..."],
}

ICONS = {
    # a knife, blade up and to the right
    "damage_melee": ["....X", "...XX", "..XX.", "XXX..", ".X..."],
    # a round, nose to the right
    "damage_ranged": [".....", "XXXX.", "XXXXX", "XXXX.", "....."],
    # an hourglass: the turn was waited out
    "skip_turn": ["XXXXX", ".X.X.", "..X..", ".XXX.", "XXXXX"],
}


def glyph_row(glyphs):
    """Places glyphs side by side with one blank column between them."""
    rows = []
    for r in range(5):
        rows.append(".".join(g[r] for g in glyphs))
    return rows


def outlined(rows, width, height):
    """Centres the lit pixels in a width x height frame: lit '.', outline '#', rest clear."""
    gw, gh = len(rows[0]), len(rows)
    ox, oy = (width - gw) // 2, (height - gh) // 2
    lit = {(x + ox, y + oy) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "X"}
    out = []
    for y in range(height):
        line = ""
        for x in range(width):
            if (x, y) in lit:
                line += "."
            elif any((x + dx, y + dy) in lit for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                line += "#"
            else:
                line += " "
        out.append(line + "|")
    return out


def write(name, width, height, frames, comment):
    path = os.path.join(ROOT, name + ".sprite")
    with open(path, "w") as f:
        f.write("// " + comment + " (written by tools/make_fx_sprites.py)\n")
        f.write("sprite %d %d\n" % (width, height))
        for rows in frames:
            if len(frames) > 1:
                f.write("frame\n")
            f.write("\n".join(rows) + "\n")


def mask(radius_solid, radius_checker, radius_sparse):
    """A round light: solid, then a checker rim, then one pixel in four."""
    size = 2 * radius_sparse
    rows = []
    for y in range(size):
        line = ""
        for x in range(size):
            dx, dy = x - size / 2 + 0.5, y - size / 2 + 0.5
            d = (dx * dx + dy * dy) ** 0.5
            if d <= radius_solid:
                on = True
            elif d <= radius_checker:
                on = (x + y) % 2 == 0
            elif d <= radius_sparse:
                on = x % 2 == 0 and y % 2 == 0
            else:
                on = False
            line += "#" if on else " "
        rows.append(line + "|")
    return size, rows


def main():
    numbers = [outlined(glyph_row([DIGITS[str(n)]]), 9, 7) for n in range(10)]
    numbers.append(outlined(glyph_row([DIGITS["9"], DIGITS["+"]]), 9, 7))
    write("fx/damage_numbers", 9, 7, numbers, "damage numbers: frame n shows n, the last one 9+")
    for name, rows in ICONS.items():
        write("fx/" + name, 7, 7, [outlined(rows, 7, 7)], name.replace("_", " "))
    for name, radii, comment in (
        ("masks/fov_small", (52, 60, 68), "the field of view: a light of about four tiles with a dithered rim"),
        ("masks/fov_large", (84, 92, 100), "the flashlight's wider view"),
        ("masks/death", (10, 14, 18), "the death view: a small light on the body"),
    ):
        size, rows = mask(*radii)
        write(name, size, size, [rows], comment)


if __name__ == "__main__":
    main()
