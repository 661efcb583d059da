#!/usr/bin/env python3
"""Draws the gauge module's bitmaps (24-bit BMP) into the folder given:
the list's panel with its buttons, the three selector icons, the toggle's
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


# The list's buttons, where its mouse rectangles are.
BUTTONS = [(10, 455, 50, 20), (68, 455, 50, 20), (40, 430, 50, 20), (40, 475, 50, 20),
           (203, 430, 70, 22), (308, 430, 70, 22), (120, 430, 45, 20)]
SELECTORS = [(130, 455, 80, 45), (215, 455, 80, 45), (310, 455, 80, 45)]


def list_panel(x, y):
    if inside(x, y, (20, 20, 360, 405)):
        return (0, 0, 0)
    for b in BUTTONS + SELECTORS:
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
