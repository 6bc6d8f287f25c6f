#!/usr/bin/env python3
"""Writes the pictures of the title scene that are easier to compute than to draw pixel by pixel:
the "Quellmoor" logotype, the menu frames and buttons (with their focused and pressed looks), the
class cards of the character select (each class's portrait over its gun), the locked card, and
the achievement medals with their greyed (not yet earned) variants, the greying veils and the
tick box.

    python3 tools/make_title_sprites.py      # rewrites assets/sprites/ui/title/*.sprite

Glyphs below are drawn with 'X' lit; everything is one bit: light '.', dark '#', clear ' ', and
the only mid tone is an even checker.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.join(HERE, "..", "assets", "sprites")
OUT = os.path.join(SPRITES, "ui", "title")

# The logotype's letters on a 5 x 7 grid; each cell becomes 3 x 3 pixels, a bold stroke.
LETTERS = {
    "Q": [".XXX.", "X...X", "X...X", "X...X", "X.X.X", "X..X.", ".XX.X"],
    "U": ["X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    "L": ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    "M": ["X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
}

# Achievement medals: an 8 x 8 emblem inside a 12 x 12 rim, in the order of their numbers.
EMBLEMS = [
    # SURVIVALIST_I .. IV: the week's tally
    ["........", "...XX...", "...XX...", "...XX...", "...XX...", "...XX...", "...XX...", "........"],
    ["........", ".XX..XX.", ".XX..XX.", ".XX..XX.", ".XX..XX.", ".XX..XX.", ".XX..XX.", "........"],
    ["........", "X..X..X.", "X..X..X.", "X..X..X.", "X..X..X.", "X..X..X.", "X..X..X.", "........"],
    ["........", "XX.X...X", "XX.X...X", "XX.XX.XX", "XX..X.X.", "XX..XXX.", "XX...X..", "........"],
    # YOURE_PRETTY_GOOD: a star
    ["...XX...", "...XX...", "XXXXXXXX", ".XXXXXX.", "..XXXX..", ".XXXXXX.", ".XX..XX.", "X......X"],
    # SPEEDRUNNER: a stopwatch
    ["...XX...", "..XXXX..", ".X....X.", "X...X..X", "X...X..X", "X....X.X", ".X....X.", "..XXXX.."],
    # SURVIVOR, ASSAULT, HUNTER: the class's letter
    [".XXXXX..", "XX......", "XX......", ".XXXXX..", ".....XX.", ".....XX.", "XXXXXX..", "........"],
    ["..XXXX..", ".XX..XX.", "XX....XX", "XX....XX", "XXXXXXXX", "XX....XX", "XX....XX", "........"],
    ["XX....XX", "XX....XX", "XX....XX", "XXXXXXXX", "XX....XX", "XX....XX", "XX....XX", "........"],
    # TLDR: a page torn off short
    ["XXXXXX..", "X....XX.", "X.XX..X.", "X.....X.", "X.XXX.X.", "X.....X.", "X.X.X.X.", "X.X.X.X."],
    # I_GIVE_UP: a white flag
    ["X.......", "XXXXXX..", "XXXXXXX.", "XXXXXX..", "X.......", "X.......", "X.......", "X......."],
    # ZED_THEFT_AUTO: a car
    ["........", "..XXXX..", ".X.X..X.", "XXXXXXXX", "XXXXXXXX", ".XX..XX.", ".XX..XX.", "........"],
    # CQC_MASTER: a knife
    [".......X", "......XX", ".....XX.", "....XX..", "...XX...", ".XXX....", "..X.....", ".X......"],
    # LITERALLY_CRYING_RIGHT_NOW: a tear
    ["...X....", "...X....", "..XXX...", "..XXX...", ".XXXXX..", ".XXXXX..", ".XXXXX..", "..XXX..."],
    # NINE_LIVES: a heart
    ["........", ".XX..XX.", "XXXXXXXX", "XXXXXXXX", ".XXXXXX.", "..XXXX..", "...XX...", "........"],
    # I_EAT_NAILS_FOR_BREAKFAST: a nail
    ["XXXXXXX.", "XXXXXXX.", "...XX...", "...XX...", "...XX...", "...XX...", "....X...", "....X..."],
]

PADLOCK = [
    "....XXXXXXXX....",
    "...XXXXXXXXXX...",
    "..XXX......XXX..",
    "..XX........XX..",
    "..XX........XX..",
    "..XX........XX..",
    "XXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXX",
    "XXXXXXX..XXXXXXX",
    "XXXXXX....XXXXXX",
    "XXXXXX....XXXXXX",
    "XXXXXXX..XXXXXXX",
    "XXXXXXX..XXXXXXX",
    "XXXXXXX..XXXXXXX",
    "XXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXX",
]

# Each class's gun under its portrait, drawn lit on the card's dark face (40 x 9).
GUNS = {
    "survivor": [  # a pistol
        "........................................",
        "..............XXXXXXXXXXXXXX............",
        "..............XXXXXXXXXXXXXXX...........",
        "..............XXXXXXXXXXXXXX............",
        "..............XXXX..X...................",
        "..............XXXXXX....................",
        "...............XXXX.....................",
        "...............XXXX.....................",
        "........................................",
    ],
    "assault": [  # a rifle with its magazine
        "........................................",
        "..........X.............................",
        "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX..........",
        "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
        "XXXX......XXXXXXXXXXXXXXXXXXXX..........",
        "XXX........XXX..XXX.....................",
        "XX.........XXX...XXX....................",
        "............X.....XXX...................",
        "........................................",
    ],
    "hunter": [  # a double-barrelled shotgun
        "........................................",
        "........................................",
        "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.",
        "XXXXXXXXXXXXXXXX........................",
        "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.",
        "XXXXXX..XX..............................",
        "XXXX.....XX.............................",
        "XXX.....................................",
        "........................................",
    ],
}


def write(name, rows, comment):
    height, width = len(rows), len(rows[0])
    path = os.path.join(OUT, name + ".sprite")
    with open(path, "w") as f:
        f.write("// " + comment + " (written by tools/make_title_sprites.py)\n")
        f.write("sprite %d %d\n" % (width, height))
        for row in rows:
            assert len(row) == width, (name, row)
            f.write(row + "|\n")


def canvas(width, height, fill=" "):
    return [[fill] * width for _ in range(height)]


def rows_of(grid):
    return ["".join(r) for r in grid]


def checker(x, y):
    return (x + y) % 2 == 0


def outline(grid, lit="."):
    """A one-pixel dark edge around every lit pixel, on clear pixels only."""
    h, w = len(grid), len(grid[0])
    out = [r[:] for r in grid]
    for y in range(h):
        for x in range(w):
            if grid[y][x] != " ":
                continue
            near = any(
                0 <= x + dx < w and 0 <= y + dy < h and grid[y + dy][x + dx] == lit
                for dx in (-1, 0, 1)
                for dy in (-1, 0, 1)
            )
            if near:
                out[y][x] = "#"
    return out


def logotype():
    """The game's name, bold capitals with a dark outline and a shadow to the lower right."""
    word = "QUELLMOOR"
    cell, gap = 3, 3
    width = len(word) * (5 * cell) + (len(word) - 1) * gap + 4
    height = 7 * cell + 4
    grid = canvas(width, height)
    x0 = 1
    for ch in word:
        glyph = LETTERS[ch]
        for gy, row in enumerate(glyph):
            for gx, c in enumerate(row):
                if c == "X":
                    for dy in range(cell):
                        for dx in range(cell):
                            grid[1 + gy * cell + dy][x0 + gx * cell + dx] = "."
        x0 += 5 * cell + gap
    # Light from the top left: the shadow falls one pixel right and down, then the outline.
    shadow = [r[:] for r in grid]
    for y in range(height - 1, 0, -1):
        for x in range(width - 1, 0, -1):
            if grid[y - 1][x - 1] == "." and shadow[y][x] == " ":
                shadow[y][x] = "#"
    return rows_of(outline(shadow))


def frame(width, height):
    """A menu plate: a dark face, a light rim with cut corners, and a checker inner line."""
    grid = canvas(width, height, "#")
    for x in range(width):
        for y in range(height):
            edge = x in (0, width - 1) or y in (0, height - 1)
            inner = x in (2, width - 3) or y in (2, height - 3)
            inside_inner = 2 <= x <= width - 3 and 2 <= y <= height - 3
            if edge:
                grid[y][x] = "."
            elif inner and inside_inner and checker(x, y):
                grid[y][x] = "."
    for cx, cy in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)):
        grid[cy][cx] = " "
    return rows_of(grid)


def button(width, height, look):
    """A button face. normal: thin light rim. focused: double rim with corner ticks, so focus
    is seen even without the marker. pressed: the face turns to an even checker."""
    grid = canvas(width, height, "#")
    for y in range(height):
        for x in range(width):
            rim = x in (0, width - 1) or y in (0, height - 1)
            if rim:
                grid[y][x] = "."
            if look == "focused" and (x in (1, width - 2) or y in (1, height - 2)):
                grid[y][x] = "."
            if look == "focused" and (x in (2, width - 3)) and 3 <= y <= height - 4:
                grid[y][x] = "." if checker(x, y) else "#"
            if look == "pressed" and not rim and checker(x, y):
                grid[y][x] = "."
    for cx, cy in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)):
        grid[cy][cx] = " "
    return rows_of(grid)


def read_sprite(name):
    """The first frame of a sprite file, as rows of pixels."""
    path = os.path.join(SPRITES, name + ".sprite")
    with open(path) as f:
        lines = [l.rstrip("\n") for l in f]
    width = height = None
    rows = []
    for line in lines:
        if line.startswith("//"):
            continue
        if width is None:
            if line.startswith("sprite"):
                _, w, h = line.split()[:3]
                width, height = int(w), int(h)
            continue
        body = line[:-1] if line.endswith("|") else line
        body = body.ljust(width)
        if len(body) == width and not body.startswith(("frame", "pivot", "ppu", "tone")):
            rows.append(body)
            if len(rows) == height:
                break
    return rows


def card(portrait, gun):
    """A class card, 56 x 56: the portrait over a checker sky, the class's gun below."""
    size = 56
    grid = canvas(size, size, "#")
    for y in range(size):
        for x in range(size):
            if x in (0, size - 1) or y in (0, size - 1):
                grid[y][x] = "."
            elif 2 <= y <= 29 and 2 <= x <= size - 3 and (x % 2 == 0 and y % 2 == 0):
                grid[y][x] = "."
    # The portrait with a dark halo, so its face never melts into the sky.
    face = read_sprite(portrait)
    ox, oy = (size - 24) // 2, 4
    for y, row in enumerate(face):
        for x, c in enumerate(row):
            if c != " ":
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        if face_pixel(face, x + dx, y + dy) == " " and grid[oy + y + dy][ox + x + dx] != "#":
                            grid[oy + y + dy][ox + x + dx] = "#"
    for y, row in enumerate(face):
        for x, c in enumerate(row):
            if c in ".#":
                grid[oy + y][ox + x] = c
    # The gun on a ground line.
    gx, gy = 8, 36
    for y, row in enumerate(gun):
        for x, c in enumerate(row):
            grid[gy + y][gx + x] = "." if c == "X" else "#"
    for x in range(3, size - 3):
        grid[48][x] = "."
        if checker(x, 49):
            grid[50][x] = "."
    return rows_of(grid)


def face_pixel(face, x, y):
    if 0 <= y < len(face) and 0 <= x < len(face[0]):
        return face[y][x]
    return " "


def locked_card():
    """The card of a class not yet earned: a checker face and a padlock."""
    size = 56
    grid = canvas(size, size, "#")
    for y in range(size):
        for x in range(size):
            if x in (0, size - 1) or y in (0, size - 1):
                grid[y][x] = "."
            elif 2 <= x <= size - 3 and 2 <= y <= size - 3 and (x + y) % 4 == 0:
                grid[y][x] = "."
    ox, oy = (size - 16) // 2, 14
    for y, row in enumerate(PADLOCK):
        for x, c in enumerate(row):
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    if c == "X" and grid[oy + y + dy][ox + x + dx] == ".":
                        grid[oy + y + dy][ox + x + dx] = "#"
    for y, row in enumerate(PADLOCK):
        for x, c in enumerate(row):
            grid[oy + y][ox + x] = "." if c == "X" else "#"
    # A ground line like the open cards have.
    for x in range(3, size - 3):
        grid[48][x] = "."
    return rows_of(grid)


def medal(emblem, earned):
    """A 12 x 12 medal: rounded light rim, the emblem lit on the dark face. Not earned: the rim
    and the emblem keep only every other pixel, an even grey that survives every palette."""
    grid = canvas(12, 12, "#")
    for y in range(12):
        for x in range(12):
            if x in (0, 11) or y in (0, 11):
                grid[y][x] = "." if earned or checker(x, y) else "#"
    for cx, cy in ((0, 0), (11, 0), (0, 11), (11, 11)):
        grid[cy][cx] = " "
    for y, row in enumerate(emblem):
        for x, c in enumerate(row):
            if c == "X" and (earned or checker(x, y)):
                grid[2 + y][2 + x] = "."
    return rows_of(grid)


def veil(width, height, sparse=False):
    """Laid over a picture, it darkens every other pixel (sparse: one in four, so small text
    stays legible): what lies under it reads as greyed."""
    def dark(x, y):
        return x % 2 == 0 and y % 2 == 0 if sparse else checker(x, y)
    return ["".join("#" if dark(x, y) else " " for x in range(width)) for y in range(height)]


def checkbox(ticked):
    """A 9 x 9 box with a light rim; ticked, a light cross fills it."""
    grid = canvas(9, 9, "#")
    for y in range(9):
        for x in range(9):
            if x in (0, 8) or y in (0, 8):
                grid[y][x] = "."
            elif ticked and 2 <= x <= 6 and (x == y or x == 8 - y):
                grid[y][x] = "."
    return rows_of(grid)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("logo", logotype(), "The game's name in bold pixel capitals")
    write("frame_menu", frame(128, 128), "The main menu's plate")
    write("frame_question", frame(220, 64), "The plate of a yes-or-no question")
    write("frame_wide", frame(368, 176), "The plate of the character select and the profile screens")
    write("frame_question_narrow", frame(208, 64), "The plate of a yes-or-no question on a narrow screen")
    write("frame_narrow", frame(208, 212), "The plate of the character select and the profile screens on a narrow screen")
    for look in ("normal", "focused", "pressed"):
        write("button_" + look, button(96, 14, look), "A menu button, " + look)
    for look in ("normal", "focused", "pressed"):
        write("small_button_" + look, button(64, 14, look), "A short menu button, " + look)
    for name in ("survivor", "assault", "hunter"):
        write("class_" + name, card("ui/portraits/%s_idle" % name, GUNS[name]), "The %s's card" % name)
    write("class_locked", locked_card(), "The card of a class not yet unlocked")
    for number, emblem in enumerate(EMBLEMS):
        write("achievement_%02d" % number, medal(emblem, True), "Achievement medal %d, earned" % number)
        write("achievement_%02d_locked" % number, medal(emblem, False), "Achievement medal %d, not yet earned" % number)
    write("veil", veil(164, 9, sparse=True), "The greying veil over a name not yet earned")
    logo = logotype()
    write("logo_veil", veil(len(logo[0]), len(logo)), "The greying veil over the logotype while a menu covers it")
    write("check_on", checkbox(True), "A ticked box")
    write("check_off", checkbox(False), "An empty box")


if __name__ == "__main__":
    main()
