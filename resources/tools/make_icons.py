#!/usr/bin/env python3
"""Writes the program's small icons: the six tray pictures (XIC1-XIC6) and
the pop-up's open and closed marks. Each is a disc in its colour with a
white radio mast, at 16 and 32 pixels, 32-bit with an AND mask; the closed
mark has a white bar across instead, a no-entry sign, so that it is told
from the open one by its shape as well as its colour. Run it from
the resources folder after changing a colour; the .ico files are committed."""
import math
import struct
import sys

ICONS = {
    "tray_nodata.ico": (128, 128, 128),
    "tray_loading.ico": (230, 120, 20),
    "tray_idle.ico": (30, 150, 60),
    "tray_blink.ico": (250, 210, 60),
    "tray_voice.ico": (40, 90, 200),
    "tray_activity.ico": (140, 60, 170),
    "notify_open.ico": (30, 160, 60),
    "notify_closed.ico": (200, 40, 40),
}
BAR_ICONS = {"notify_closed.ico"}


def pixels(size, colour, bar=False):
    """Rows from the top, each pixel (b, g, r, a)."""
    c = (size - 1) / 2.0
    radius = size / 2.0 - 0.5
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x - c, y - c)
            if d > radius:
                row.append((0, 0, 0, 0))
                continue
            r, g, b = colour
            if d > radius - size / 16.0:  # darker rim
                r, g, b = r * 2 // 3, g * 2 // 3, b * 2 // 3
            if bar:
                # a no-entry bar across the middle
                mark = abs(y - c) <= size / 10.0 and abs(x - c) <= radius * 0.62
            else:
                # the mast: a vertical bar and a small top
                mast = abs(x - c) <= size / 16.0 and size * 0.3 <= y <= size * 0.75
                top = math.hypot(x - c, y - size * 0.28) <= size / 9.0
                mark = mast or top
            if mark:
                r, g, b = 255, 255, 255
            row.append((b, g, r, 255))
        rows.append(row)
    return rows


def image(size, colour, bar=False):
    rows = pixels(size, colour, bar)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes(p) for row in reversed(rows) for p in row)
    stride = ((size + 31) // 32) * 4
    mask = b""
    for row in reversed(rows):
        line = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    return header + xor + mask


def icon(colour, bar=False):
    sizes = [16, 32]
    images = [image(s, colour, bar) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, colour in ICONS.items():
        with open(f"{folder}/{name}", "wb") as f:
            f.write(icon(colour, name in BAR_ICONS))


if __name__ == "__main__":
    main()
