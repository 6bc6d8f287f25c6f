#!/usr/bin/env python3
"""Writes the pictures of the intro's pages and of the tutorial, which are easier to build from
a few shapes than to draw pixel by pixel:

    python3 tools/make_story_pictures.py    # rewrites assets/sprites/cutscene/ and tutorial/

One bit: '#' dark, '.' light, ' ' clear. Mid tones are an even checker of the two, never a
gradient. Light comes from the top left. The intro's still pictures fill their frame; the
pictures laid over them are mostly clear, so the still one shows through.
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")


class Picture:
    def __init__(self, width, height, fill):
        self.w, self.h = width, height
        self.px = [[fill] * width for _ in range(height)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x, y, w, h, c):
        for j in range(y, y + h):
            for i in range(x, x + w):
                self.set(i, j, c)

    def frame(self, x, y, w, h, c):
        self.line(x, y, x + w - 1, y, c)
        self.line(x, y + h - 1, x + w - 1, y + h - 1, c)
        self.line(x, y, x, y + h - 1, c)
        self.line(x + w - 1, y, x + w - 1, y + h - 1, c)

    def checker(self, x, y, w, h, c, every=2):
        """An even dither: every second pixel (every=2) or one in four (every=4)."""
        for j in range(y, y + h):
            for i in range(x, x + w):
                if every == 2 and (i + j) % 2 == 0:
                    self.set(i, j, c)
                if every == 4 and i % 2 == 0 and j % 2 == 0:
                    self.set(i, j, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def arc(self, cx, cy, r, a0, a1, c):
        steps = max(8, int(r * 8))
        for k in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * k / steps)
            self.set(round(cx + r * math.cos(a)), round(cy - r * math.sin(a)), c)

    def disc(self, cx, cy, r, c):
        for j in range(cy - r, cy + r + 1):
            for i in range(cx - r, cx + r + 1):
                if (i - cx) ** 2 + (j - cy) ** 2 <= r * r + r:
                    self.set(i, j, c)

    def shape(self, x, y, rows, c):
        """Stamps a small drawing: 'X' pixels in colour c, anything else left alone."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch == "X":
                    self.set(x + i, y + j, c)

    def write(self, name, comment):
        path = os.path.join(ROOT, name + ".sprite")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("// " + comment + " (made by tools/make_story_pictures.py)\n")
            f.write("sprite %d %d\n" % (self.w, self.h))
            for row in self.px:
                line = "".join(row)
                f.write(line + ("|" if line.endswith(" ") else "") + "\n")


# Small figures, 'X' lit.
SURVIVOR = [
    "..XXX..",
    ".XXXXX.",
    "..XXX..",
    "...X...",
    ".XXXXX.",
    "X.XXX.X",
    "X.XXX.X",
    "..XXX..",
    "..X.X..",
    "..X.X..",
    ".XX.XX.",
]
CAR_SIDE = [
    "......XXXXXXXXXX..........",
    ".....X..X....X..X.........",
    "....X...X....X...X........",
    "XXXXXXXXXXXXXXXXXXXXXXXXX.",
    "XXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XX.XXX.XXXXXXXXXXX.XXX.XXX",
    "..XX.XX...........XX.XX...",
    "...XXX.............XXX....",
]
GAS_CAN = [
    "..XXX..",
    ".X...XX",
    "XXXXXXX",
    "XX.X.XX",
    "XXX.XXX",
    "XX.X.XX",
    "XXXXXXX",
]
IMP = [
    "X.....X",
    "XX...XX",
    ".XXXXX.",
    "XX.X.XX",
    ".XXXXX.",
    "X.X.X.X",
]
HEART = [".XX.XX.", "XXXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X..."]
BOX = ["XXXXXXX", "X..X..X", "XXXXXXX", "X..X..X", "X..X..X", "XXXXXXX"]
AMMO = [".X..X..X", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX"]


def intro_pictures():
    w, h = 176, 96

    # 1. The last broadcast: a town at night under a radio mast; the mast's last signal.
    p = Picture(w, h, "#")
    for i, (x, y) in enumerate([(12, 8), (40, 14), (71, 6), (103, 18), (131, 9), (160, 15), (25, 24), (150, 30)]):
        p.set(x, y, ".")
    p.disc(146, 20, 7, ".")
    p.disc(149, 18, 6, "#")
    p.rect(0, 80, w, 16, ".")
    p.checker(0, 76, w, 4, ".")
    for x, top, width in [(4, 58, 18), (24, 50, 14), (40, 62, 22), (66, 54, 16), (104, 60, 20), (128, 48, 16),
                          (148, 58, 24)]:
        p.frame(x, top, width, 80 - top, ".")
        p.line(x, top, x + width // 2, top - 7, ".")
        p.line(x + width - 1, top, x + width // 2, top - 7, ".")
        p.set(x + 4, top + 6, ".")
    p.line(88, 16, 80, 80, ".")
    p.line(88, 16, 96, 80, ".")
    for y in range(24, 80, 8):
        p.line(88 - (y - 16) // 8, y, 88 + (y - 16) // 8, y + 4, ".")
    p.write("cutscene/intro_1_static", "the intro, page 1: a town at night under a radio mast")
    p = Picture(w, h, " ")
    for r in (6, 11, 16):
        p.arc(88, 16, r, 20, 160, ".")
    p.disc(88, 15, 1, ".")
    p.write("cutscene/intro_1_dynamic", "the intro, page 1: the mast's last signal")

    # 2. The moor: a flat horizon with dead trees in banks of fog; eyes in the fog.
    p = Picture(w, h, "#")
    p.rect(0, 60, w, 36, ".")
    p.checker(0, 54, w, 6, ".")
    p.checker(0, 66, w, 10, "#", 4)
    for x, height in [(20, 34), (60, 22), (132, 30), (158, 18)]:
        p.line(x, 60, x, 60 - height, ".")
        p.line(x, 60 - height // 2, x - 6, 60 - height // 2 - 6, ".")
        p.line(x, 60 - height // 3 * 2, x + 5, 60 - height - 2, ".")
    p.write("cutscene/intro_2_static", "the intro, page 2: the moor in fog")
    p = Picture(w, h, " ")
    for x, y in [(38, 50), (92, 46), (112, 52), (146, 48)]:
        p.rect(x, y, 2, 1, ".")
        p.rect(x + 4, y, 2, 1, ".")
    p.checker(70, 40, 36, 3, ".", 4)
    p.write("cutscene/intro_2_dynamic", "the intro, page 2: eyes in the fog")

    # 3. The way out: a maze from above, new every day; the car waiting at its edge.
    p = Picture(w, h, "#")
    cell = 8
    for j in range(h // cell):
        for i in range(w // cell):
            x, y = i * cell, j * cell
            if (i * 7 + j * 13) % 5 < 2 or i in (0, w // cell - 1) or j in (0, h // cell - 1):
                p.rect(x, y, cell, cell, ".")
                p.line(x, y + cell - 1, x + cell - 1, y + cell - 1, "#")
    p.rect(8, 40, 150, 8, "#")
    p.checker(8, 40, 150, 8, ".", 4)
    p.write("cutscene/intro_3_static", "the intro, page 3: the maze from above")
    p = Picture(w, h, " ")
    p.rect(118, 32, 30, 13, "#")
    p.shape(120, 34, CAR_SIDE, ".")
    p.rect(26, 36, 11, 11, "#")
    p.shape(28, 38, GAS_CAN, ".")
    p.write("cutscene/intro_3_dynamic", "the intro, page 3: the car and the fuel")

    # 4. Twenty-eight days: a calendar of four weeks; one survivor in front of it.
    p = Picture(w, h, "#")
    p.frame(24, 8, 128, 80, ".")
    p.rect(24, 8, 128, 10, ".")
    for week in range(4):
        for day in range(7):
            x, y = 28 + day * 17, 22 + week * 16
            p.frame(x, y, 15, 14, ".")
            if week == 0 and day < 3:
                p.line(x + 2, y + 2, x + 12, y + 11, ".")
                p.line(x + 12, y + 2, x + 2, y + 11, ".")
    p.checker(26, 10, 124, 6, "#", 4)
    p.write("cutscene/intro_4_static", "the intro, page 4: a calendar of four weeks")
    p = Picture(w, h, " ")
    # Twice the size of the small figure, on a dark plate so it reads over the calendar.
    doubled = [row.replace("X", "XX").replace(".", "..") for row in SURVIVOR]
    doubled = [row for row in doubled for _ in range(2)]
    p.rect(79, 61, 18, 26, "#")
    p.shape(81, 63, doubled, ".")
    p.write("cutscene/intro_4_dynamic", "the intro, page 4: the survivor")


# The tutorial: 96 x 64 pictures, light drawings on the dark card.
TW, TH = 96, 64


def key(p, x, y, w, label_rows, lit):
    """A key cap: filled light when lit (the control the page is about), else outlined."""
    if lit:
        p.rect(x, y, w, 9, ".")
        p.shape(x + (w - len(label_rows[0])) // 2, y + 2, label_rows, "#")
    else:
        p.frame(x, y, w, 9, ".")
        p.shape(x + (w - len(label_rows[0])) // 2, y + 2, label_rows, ".")


ARROW_UP = ["..X..", ".XXX.", "X.X.X", "..X.."]
ARROW_DOWN = ["..X..", "X.X.X", ".XXX.", "..X.."]
ARROW_LEFT = [".X...", "XXXXX", ".X...", "....."]
ARROW_RIGHT = ["...X.", "XXXXX", "...X.", "....."]
DOT = ["XX", "XX"]
BAR = ["XXXXXXXXXX", "..........", "..........", ".........."]
ESC = ["XXX", "X..", "XX.", "XXX"]
RET = ["...X", "...X", "X..X", "XXXX"]


def keyboard(lit):
    p = Picture(TW, TH, "#")
    p.frame(2, 10, 92, 44, ".")
    key(p, 6, 14, 11, ESC, lit == "options")
    for k in range(5):
        p.frame(20 + k * 12, 14, 11, 9, ".")
    key(p, 78, 14, 12, RET, lit == "skip")
    for k in range(6):
        p.frame(6 + k * 12, 26, 11, 9, ".")
    key(p, 78, 26, 12, RET, lit == "skip")
    key(p, 18, 40, 44, BAR, lit == "fire")
    key(p, 70, 32, 10, ARROW_UP, lit == "move")
    key(p, 64, 42, 10, ARROW_LEFT, lit == "move")
    key(p, 74, 42, 10, ARROW_DOWN, lit == "move")
    key(p, 84, 42, 9, ARROW_RIGHT, lit == "move")
    return p


def gamepad(lit):
    p = Picture(TW, TH, "#")
    p.disc(24, 34, 18, ".")
    p.disc(72, 34, 18, ".")
    p.rect(24, 18, 48, 33, ".")
    p.disc(24, 34, 16, "#")
    p.disc(72, 34, 16, "#")
    p.rect(24, 20, 48, 29, "#")
    fill = "." if lit == "move" else None
    # The d-pad.
    for x, y, w, h in [(20, 24, 7, 21), (13, 31, 21, 7)]:
        if fill:
            p.rect(x, y, w, h, ".")
        else:
            p.frame(x, y, w, h, ".")
    # The four face buttons: South (A) fires, East (B) skips.
    for name, cx, cy in [("north", 72, 26), ("west", 65, 33), ("east", 79, 33), ("south", 72, 40)]:
        on = (name == "south" and lit == "fire") or (name == "east" and lit == "skip")
        if on:
            p.disc(cx, cy, 3, ".")
        else:
            p.arc(cx, cy, 3, 0, 360, ".")
    # Start and the stick.
    if lit == "options":
        p.rect(52, 24, 7, 4, ".")
    else:
        p.frame(52, 24, 7, 4, ".")
    p.frame(37, 24, 7, 4, ".")
    p.arc(40, 42, 4, 0, 360, ".")
    if lit == "move":
        p.disc(40, 42, 2, ".")
    return p


def touch(lit):
    p = Picture(TW, TH, "#")
    p.frame(2, 6, 92, 52, ".")
    p.frame(4, 8, 88, 48, ".")
    p.checker(40, 24, 16, 16, ".", 4)
    p.shape(45, 24, [row.replace(".", " ") for row in SURVIVOR], ".")
    # The pad, bottom left.
    for x, y, w, h in [(12, 36, 6, 16), (7, 41, 16, 6)]:
        (p.rect if lit == "move" else p.frame)(x, y, w, h, ".")
    # Fire (bottom right) and skip (above it).
    if lit == "fire":
        p.disc(82, 46, 6, ".")
    else:
        p.arc(82, 46, 6, 0, 360, ".")
    if lit == "skip":
        p.disc(82, 30, 4, ".")
    else:
        p.arc(82, 30, 4, 0, 360, ".")
    # Options, top right.
    (p.rect if lit == "options" else p.frame)(82, 11, 7, 6, ".")
    return p


def tutorial_pictures():
    for device, draw in [("keyboard", keyboard), ("gamepad", gamepad), ("touch", touch)]:
        for lit in ("move", "fire", "skip", "options"):
            draw(lit).write("tutorial/%s_%s" % (device, lit), "the tutorial: the %s, %s lit" % (device, lit))

    # The goal: a maze with the fuel and the car at the way out.
    p = Picture(TW, TH, "#")
    p.frame(4, 4, 88, 56, ".")
    for x, y, w, h in [(4, 18, 30, 1), (44, 4, 1, 30), (20, 34, 40, 1), (60, 18, 32, 1), (30, 46, 1, 14),
                       (70, 34, 1, 26)]:
        p.rect(x, y, w, h, ".")
    p.shape(10, 38, SURVIVOR, ".")
    p.shape(50, 44, GAS_CAN, ".")
    p.rect(74, 40, 16, 10, ".")
    p.rect(76, 42, 3, 2, "#")
    p.rect(85, 42, 3, 2, "#")
    p.write("tutorial/goal", "the tutorial: the maze, the fuel and the car")

    # Turns: the player steps, then the enemy.
    p = Picture(TW, TH, "#")
    p.shape(18, 24, SURVIVOR, ".")
    p.shape(68, 28, IMP, ".")
    p.line(30, 29, 42, 29, ".")
    p.shape(40, 27, ["X..", "XX.", "XXX", "XX.", "X.."], ".")
    p.line(64, 40, 52, 40, ".")
    p.shape(50, 38, ["..X", ".XX", "XXX", ".XX", "..X"], ".")
    p.shape(20, 46, ["XX.", ".X.", ".X.", ".X.", "XXX"], ".")
    p.shape(70, 46, ["XXX", "..X", "XXX", "X..", "XXX"], ".")
    p.write("tutorial/turns", "the tutorial: first the player, then the enemies")

    # Supplies: health, ammunition and a box.
    p = Picture(TW, TH, "#")
    p.shape(16, 28, HEART, ".")
    p.shape(42, 29, AMMO, ".")
    p.shape(72, 28, BOX, ".")
    p.checker(8, 44, 80, 2, ".", 4)
    p.write("tutorial/supplies", "the tutorial: health, ammunition and an item box")


if __name__ == "__main__":
    intro_pictures()
    tutorial_pictures()
