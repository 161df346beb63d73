#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The frame buffer of a 128 x 64 page-addressed display (eight pages of 128 bytes, a byte eight
# rows of a column, the top one in bit 0) with TEXT drawn from the font files as they are, rows of
# dots: full-width glyphs from HZK16 by their GB2312 codes, ASCII from ASC16, lines breaking where
# the next glyph would pass the right edge. Written as hex to standard output, or with --picture
# as the screen in a terminal: framed, two rows of dots a character. With --from-picture, the frame
# buffer of such a picture, read back from its characters.
# Usage: framebuffer.py [--picture] HZK16 ASC16 TEXT | --from-picture FILE
import sys

WIDTH, HEIGHT = 128, 64
arguments = sys.argv[1:]


def frame_of(screen):
    frame = bytearray(WIDTH * HEIGHT // 8)
    for row in range(HEIGHT):
        for column in range(WIDTH):
            if screen[row][column]:
                frame[(row // 8) * WIDTH + column] |= 1 << (row % 8)
    return frame.hex()


if arguments[0] == "--from-picture":
    lines = open(arguments[1], encoding="utf-8").read().splitlines()[1:-1]
    dots = {"█": (True, True), "▀": (True, False), "▄": (False, True), " ": (False, False)}
    screen = [[False] * WIDTH for _ in range(HEIGHT)]
    for pair, line in enumerate(lines):
        for column, character in enumerate(line[1:-1]):
            screen[2 * pair][column], screen[2 * pair + 1][column] = dots[character]
    print(frame_of(screen))
    sys.exit(0)
picture = arguments[0] == "--picture"
if picture:
    arguments.pop(0)
hzk16 = open(arguments[0], "rb").read()
asc16 = open(arguments[1], "rb").read()
screen = [[False] * WIDTH for _ in range(HEIGHT)]
x = y = 0
for character in arguments[2]:
    code = character.encode("gb2312")
    if len(code) == 2:
        offset = ((code[0] - 0xA1) * 94 + code[1] - 0xA1) * 32
        rows = [hzk16[offset + 2 * r] << 8 | hzk16[offset + 2 * r + 1] for r in range(16)]
        width = 16
    else:
        rows = [asc16[code[0] * 16 + r] << 8 for r in range(16)]
        width = 8
    if x + width > WIDTH:
        x, y = 0, y + 16
    if y + 16 > HEIGHT:
        break
    for r in range(16):
        for c in range(width):
            if rows[r] & (0x8000 >> c):
                screen[y + r][x + c] = True
    x += width
if picture:
    print("┌" + "─" * WIDTH + "┐")
    for row in range(0, HEIGHT, 2):
        cells = {(True, True): "█", (True, False): "▀", (False, True): "▄", (False, False): " "}
        print("│" + "".join(cells[screen[row][c], screen[row + 1][c]] for c in range(WIDTH)) + "│")
    print("└" + "─" * WIDTH + "┘")
    sys.exit(0)
print(frame_of(screen))
