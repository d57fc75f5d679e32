#!/usr/bin/env python3
"""Writes the login windows' images, the pointer and the game screen's corner pieces of the sample data:
plain generated shapes.

Each image is a run-length TGA (24 bits, top row first) in data/image of the sample folder; magenta
(255, 0, 255) is the colour key the login windows use, so it stands for "transparent". With --check the
images are compared with the folder's and the differing ones named (exit 1).

    login_images.py SAMPLE_DIR [--check]
"""
import math
import os
import struct
import sys

KEY = (255, 0, 255)
GOLD = (214, 170, 72)
DARK_GOLD = (120, 84, 30)
PANEL = (28, 40, 72)
FIELD = (12, 16, 30)
EDGE = (150, 170, 210)


def canvas(w, h, colour=KEY):
    return [[colour] * w for _ in range(h)]


def fill(img, x0, y0, w, h, colour):
    for y in range(max(0, y0), min(len(img), y0 + h)):
        row = img[y]
        for x in range(max(0, x0), min(len(row), x0 + w)):
            row[x] = colour


def frame(img, x0, y0, w, h, colour, width=1):
    fill(img, x0, y0, w, width, colour)
    fill(img, x0, y0 + h - width, w, width, colour)
    fill(img, x0, y0, width, h, colour)
    fill(img, x0 + w - width, y0, width, h, colour)


def panel(w, h, rows=1, colours=(PANEL,)):
    """A bordered panel per row (a state sequence stacks its states downwards)."""
    img = []
    for r in range(rows):
        part = canvas(w, h, colours[r % len(colours)])
        frame(part, 0, 0, w, h, EDGE)
        img += part
    return img


def logo():
    # A gold disc with a darker ring and a diamond, on the colour key.
    size, c = 512, 255.5
    img = canvas(size, size)
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            if abs(x - c) + abs(y - c) < 150:
                img[y][x] = PANEL
            elif d < 200:
                img[y][x] = GOLD
            elif d < 230:
                img[y][x] = DARK_GOLD
    return img


def account_base():
    img = panel(314, 136)
    for y in (43, 83):
        fill(img, 13, y - 2, 286, 18, FIELD)
        frame(img, 13, y - 2, 286, 18, EDGE)
    return img


def frame_only(w, h, width=3):
    # Only the border: the view under it shows through the key colour.
    img = canvas(w, h)
    frame(img, 0, 0, w, h, GOLD, width)
    return img


def check_box():
    img = []
    for state in range(3):
        part = canvas(12, 12, FIELD)
        frame(part, 0, 0, 12, 12, GOLD if state == 2 else EDGE)
        if state == 1:
            fill(part, 3, 3, 6, 6, GOLD)
        img += part
    return img


def pointer():
    # An arrow with its tip at the hot spot (0, 0).
    img = canvas(32, 32)
    for y in range(20):
        for x in range(y // 2 + 1):
            img[y][x] = (0, 0, 0) if x == 0 or x == y // 2 or y == 19 else (240, 240, 240)
    return img


IMAGES = {
    "uili0100": logo,
    "uili0200": lambda: canvas(100, 100, (16, 24, 48)),
    "login90": lambda: frame_only(314, 136),
    "login00": account_base,
    "uicashbucl00": lambda: panel(80, 18, 2, ((60, 84, 136), (96, 128, 188))),
    "uipigp01": check_box,
    "login": lambda: panel(400, 180),
    "uicibg041": lambda: panel(250, 300),
    "mw01_b040": lambda: frame_only(250, 300),
    "ooxx": lambda: panel(380, 340),
    "UILOGC30": lambda: panel(116, 30, 3, ((60, 84, 136), (96, 128, 188), (40, 56, 96))),
    # The UI root's corner pieces beside the bottom bars; without a picture they would be black blocks.
    "uim09000": lambda: frame_only(34, 74, 1),
    "uim10000": lambda: frame_only(34, 74, 1),
}
# The pointer shapes the UI root loads; one arrow stands for all of them.
IMAGES.update({"cursor%d" % n: pointer for n in (1, 2, 3, 4, 5, 7, 8)})


def tga(img):
    """Run-length TGA, 24 bits, top row first; runs never cross a row."""
    h, w = len(img), len(img[0])
    out = bytearray(struct.pack("<BBBHHBHHHHBB", 0, 0, 10, 0, 0, 0, 0, 0, w, h, 24, 0x20))
    for row in img:
        x = 0
        while x < w:
            n = 1
            while x + n < w and n < 128 and row[x + n] == row[x]:
                n += 1
            if n > 1:
                out.append(0x80 | (n - 1))
                out += bytes(reversed(row[x]))
            else:
                # A raw packet up to the next run of two.
                n = 1
                while x + n < w and n < 128 and (x + n + 1 >= w or row[x + n] != row[x + n + 1]):
                    n += 1
                out.append(n - 1)
                for px in row[x:x + n]:
                    out += bytes(reversed(px))
            x += n
    return bytes(out)


def main(argv):
    if len(argv) < 2 or len(argv) > 3 or (len(argv) == 3 and argv[2] != "--check"):
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    folder = os.path.join(argv[1], "data", "image")
    check = len(argv) == 3
    stale = []
    os.makedirs(folder, exist_ok=True) if not check else None
    for name, make in IMAGES.items():
        path = os.path.join(folder, name + ".tga")
        data = tga(make())
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(name)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        print("login_images: not as written: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
