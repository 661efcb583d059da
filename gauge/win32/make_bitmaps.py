#!/usr/bin/env python3
"""Draws the gauge module's bitmaps (24-bit BMP) into the folder given:
the list's panel with its buttons (each with its caption or arrow, so that
they are told apart in the cockpit), the three selector icons, the toggle's
face and its two pairs of lamps."""
import os
import struct
import sys


def bmp(path, width, height, pixel):
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


def inside(x, y, box):
    bx, by, bw, bh = box
    return bx <= x < bx + bw and by <= y < by + bh


# A 5 by 7 pixel font for the captions; '^' and 'v' are arrows.
GLYPHS = {
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'C': ['01110', '10001', '10000', '10000', '10000', '10001', '01110'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'G': ['01110', '10001', '10000', '10111', '10001', '10001', '01111'],
    'I': ['01110', '00100', '00100', '00100', '00100', '00100', '01110'],
    'N': ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'P': ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
    'Q': ['01110', '10001', '10001', '10001', '10101', '10010', '01101'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'U': ['10001', '10001', '10001', '10001', '10001', '10001', '01110'],
    '^': ['00000', '00000', '00100', '01110', '11111', '00000', '00000'],
    'v': ['00000', '00000', '11111', '01110', '00100', '00000', '00000'],
    ' ': ['00000'] * 7,
}

# The list's buttons, where its mouse rectangles are, with their captions:
# the page buttons, the row buttons, Request, Connect and the ATIS view.
BUTTONS = [((10, 455, 50, 20), 'PG ^'), ((68, 455, 50, 20), 'PG v'), ((40, 430, 50, 20), '^'),
           ((40, 475, 50, 20), 'v'), ((203, 430, 70, 22), 'REQUEST'), ((308, 430, 70, 22), 'CONNECT'),
           ((120, 430, 45, 20), 'ATIS')]
SELECTORS = [(130, 455, 80, 45), (215, 455, 80, 45), (310, 455, 80, 45)]
CAPTION = (235, 235, 235)


def caption_pixel(x, y, box, text):
    """Whether (x, y) is a lit pixel of text centred in box; a lone arrow
    is drawn twice as large."""
    bx, by, bw, bh = box
    scale = 2 if len(text) == 1 else 1
    width = (len(text) * 6 - 1) * scale
    left, top = bx + (bw - width) // 2, by + (bh - 7 * scale) // 2
    if not (left <= x < left + width and top <= y < top + 7 * scale):
        return False
    column, offset = divmod((x - left) // scale, 6)
    return offset < 5 and GLYPHS[text[column]][(y - top) // scale][offset] == '1'


def list_panel(x, y):
    if inside(x, y, (20, 20, 360, 405)):
        return (0, 0, 0)
    for b, text in BUTTONS:
        if inside(x, y, b):
            edge = not inside(x, y, (b[0] + 1, b[1] + 1, b[2] - 2, b[3] - 2))
            if edge:
                return (200, 200, 200)
            return CAPTION if caption_pixel(x, y, b, text) else (96, 96, 104)
    for b in SELECTORS:
        if inside(x, y, b):
            edge = not inside(x, y, (b[0] + 1, b[1] + 1, b[2] - 2, b[3] - 2))
            return (200, 200, 200) if edge else (96, 96, 104)
    return (48, 48, 56)


def icon(bars):
    def pixel(x, y):
        for i in range(bars):
            if inside(x, y, (8 + i * 10, 8, 6, 24)):
                return (0, 220, 255)
        return (0, 0, 0)
    return pixel


def toggle_face(x, y):
    if inside(x, y, (40, 10, 60, 55)):
        return (120, 120, 130)
    return (48, 48, 56)


def lamp(colour):
    def pixel(x, y):
        return colour if (x - 14.5) ** 2 + (y - 14.5) ** 2 <= 12 ** 2 else (48, 48, 56)
    return pixel


def main(folder):
    os.makedirs(folder, exist_ok=True)
    bmp(os.path.join(folder, 'list.bmp'), 400, 500, list_panel)
    for i in range(3):
        bmp(os.path.join(folder, 'icon%d.bmp' % i), 40, 40, icon(i + 1))
    bmp(os.path.join(folder, 'toggle.bmp'), 105, 75, toggle_face)
    bmp(os.path.join(folder, 'range0.bmp'), 30, 30, lamp((0, 230, 0)))
    bmp(os.path.join(folder, 'range1.bmp'), 30, 30, lamp((20, 60, 20)))
    bmp(os.path.join(folder, 'select0.bmp'), 30, 30, lamp((255, 170, 0)))
    bmp(os.path.join(folder, 'select1.bmp'), 30, 30, lamp((70, 50, 20)))


if __name__ == '__main__':
    main(sys.argv[1])
