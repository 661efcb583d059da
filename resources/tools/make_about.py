#!/usr/bin/env python3
"""Draws the About window's picture and writes it as a baseline JPEG: a night
sky over the curve of the Earth, a station's radar rings and an aircraft on
its great-circle track. Run by the build; the picture is ours, drawn here,
and encoded here too, so the build needs nothing but Python.

Usage: make_about.py OUTPUT.jpg"""
import math
import struct
import sys

WIDTH, HEIGHT = 120, 80
SUPERSAMPLE = 3


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def smooth(edge, value, soft):
    """0 well inside (value < edge - soft), 1 well outside, a ramp between."""
    return min(1.0, max(0.0, (value - edge + soft) / (2 * soft)))


EARTH_CENTRE = (40.0, 250.0)
EARTH_RADIUS = 205.0
STATION = (44.0, 47.0)
STARS = [(8, 6), (23, 15), (37, 4), (52, 11), (66, 3), (81, 14), (96, 7), (110, 18), (104, 29), (14, 26), (71, 24)]
TRACK_FROM, TRACK_TO, TRACK_BULGE = (12.0, 60.0), (104.0, 22.0), 16.0


def track_point(t):
    (x0, y0), (x1, y1) = TRACK_FROM, TRACK_TO
    nx, ny = -(y1 - y0), x1 - x0
    length = math.hypot(nx, ny)
    bulge = TRACK_BULGE * 4 * t * (1 - t)
    return x0 + (x1 - x0) * t + nx / length * -bulge, y0 + (y1 - y0) * t + ny / length * -bulge


TRACK = [track_point(i / 80) for i in range(81)]
TRACK_BOX = (min(x for x, _ in TRACK) - 2, min(y for _, y in TRACK) - 2,
             max(x for x, _ in TRACK) + 2, max(y for _, y in TRACK) + 2)


def distance_to_track(x, y):
    best, along = 1e9, 0.0
    if not (TRACK_BOX[0] <= x <= TRACK_BOX[2] and TRACK_BOX[1] <= y <= TRACK_BOX[3]):
        return best, along
    for i in range(len(TRACK) - 1):
        (ax, ay), (bx, by) = TRACK[i], TRACK[i + 1]
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        d = math.hypot(x - ax - t * dx, y - ay - t * dy)
        if d < best:
            best, along = d, (i + t) / (len(TRACK) - 1)
    return best, along


def aircraft(x, y):
    """True inside the aircraft at the track's end, nose along the track."""
    (ax, ay), (bx, by) = TRACK[-4], TRACK[-1]
    heading = math.atan2(by - ay, bx - ax)
    cx, cy = bx - 1.5 * math.cos(heading), by - 1.5 * math.sin(heading)
    u = (x - cx) * math.cos(heading) + (y - cy) * math.sin(heading)   # along the fuselage
    v = -(x - cx) * math.sin(heading) + (y - cy) * math.cos(heading)  # across it
    fuselage = -5.0 <= u <= 5.0 and abs(v) <= 0.9
    wings = -1.5 <= u <= 1.5 and abs(v) <= 5.0 - (1.5 - u) * 0.2 and u >= -1.5 + abs(v) * 0.45
    tail = -5.0 <= u <= -3.2 and abs(v) <= 2.2
    return fuselage or wings or tail


def colour_at(x, y):
    # The sky: deep blue above, a band of dusk towards the horizon.
    sky = mix((8, 16, 52), (28, 70, 128), min(1.0, y / HEIGHT) ** 1.4)
    for sx, sy in STARS:
        glow = max(0.0, 1.0 - math.hypot(x - sx - 0.5, y - sy - 0.5) / 1.2)
        sky = mix(sky, (255, 255, 235), glow)
    # The Earth, its lit rim and a faint graticule.
    r = math.hypot(x - EARTH_CENTRE[0], y - EARTH_CENTRE[1])
    ground = mix((18, 92, 150), (10, 52, 98), min(1.0, max(0.0, (y - 30) / 50)))
    lat = (r - EARTH_RADIUS) % 14.0
    lon = (math.degrees(math.atan2(y - EARTH_CENTRE[1], x - EARTH_CENTRE[0])) * 6.0) % 14.0
    if r < EARTH_RADIUS and (lat < 0.7 or lon < 0.7):
        ground = mix(ground, (90, 170, 210), 0.35)
    colour = mix(ground, sky, smooth(EARTH_RADIUS, r, 0.6))
    rim = max(0.0, 1.0 - abs(r - EARTH_RADIUS) / 2.5)
    colour = mix(colour, (150, 220, 255), rim * 0.85)
    # The station's radar rings, fading outwards.
    d = math.hypot(x - STATION[0], y - STATION[1])
    for ring in (6.0, 12.0, 18.0):
        colour = mix(colour, (120, 255, 160), max(0.0, 1.0 - abs(d - ring) / 0.7) * (1.1 - ring / 22.0))
    colour = mix(colour, (200, 255, 210), max(0.0, 1.0 - d / 2.0))
    # The track: dashed, brightening towards the aircraft.
    dist, along = distance_to_track(x, y)
    if along < 0.93 and (along * 40) % 1.0 < 0.6:
        colour = mix(colour, (255, 200, 80), max(0.0, 1.0 - dist / 0.8) * (0.45 + 0.55 * along))
    if aircraft(x, y):
        colour = (255, 255, 255)
    return colour


def render():
    pixels = []
    n = SUPERSAMPLE
    for py in range(HEIGHT):
        row = []
        for px in range(WIDTH):
            total = [0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    c = colour_at(px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                    for i in range(3):
                        total[i] += c[i]
            row.append(tuple(min(255, max(0, int(round(t / (n * n))))) for t in total))
        pixels.append(row)
    return pixels


# --- A baseline JPEG encoder: 4:4:4 YCbCr, the standard tables of the JPEG
# specification's annex K, quality 92.

LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56,
          14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
          49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99,
            47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32
ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,
          7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31,
          39, 46, 53, 60, 61, 54, 47, 55, 62, 63]
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a"
    "3435363738393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a929394"
    "95969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8"
    "e9eaf1f2f3f4f5f6f7f8f9fa"))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728"
    "292a35363738393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a92"
    "939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7"
    "e8e9eaf2f3f4f5f6f7f8f9fa"))


def scaled(table, quality):
    scale = 5000 / quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (q * scale + 50) // 100)) for q in table]


def huffman_codes(table):
    bits, values = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, code, length):
        self.acc = (self.acc << length) | code
        self.count += length
        while self.count >= 8:
            byte = (self.acc >> (self.count - 8)) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
            self.count -= 8
        self.acc &= (1 << self.count) - 1

    def flush(self):
        if self.count:
            self.put((1 << (8 - self.count)) - 1, 8 - self.count)


COS = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1.0) / 2 for x in range(8)]
       for u in range(8)]


def fdct(block):
    rows = [[sum(COS[u][x] * block[y * 8 + x] for x in range(8)) for u in range(8)] for y in range(8)]
    return [sum(COS[v][y] * rows[y][u] for y in range(8)) for v in range(8) for u in range(8)]


def magnitude(value):
    size = abs(value).bit_length()
    return size, (value if value >= 0 else value + (1 << size) - 1)


def encode_block(writer, block, quant, dc_codes, ac_codes, previous_dc):
    coefficients = fdct([v - 128 for v in block])
    q = [int(round(coefficients[i] / quant[i])) for i in range(64)]
    zz = [q[ZIGZAG[i]] for i in range(64)]
    size, bits = magnitude(zz[0] - previous_dc)
    writer.put(*dc_codes[size])
    if size:
        writer.put(bits, size)
    run = 0
    for value in zz[1:]:
        if value == 0:
            run += 1
            continue
        while run > 15:
            writer.put(*ac_codes[0xF0])
            run -= 16
        size, bits = magnitude(value)
        writer.put(*ac_codes[(run << 4) | size])
        writer.put(bits, size)
        run = 0
    if run:
        writer.put(*ac_codes[0x00])
    return zz[0]


def segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def encode_jpeg(pixels, quality=92):
    height, width = len(pixels), len(pixels[0])
    luma_q, chroma_q = scaled(LUMA_Q, quality), scaled(CHROMA_Q, quality)
    planes = [[], [], []]
    for row in pixels:
        for r, g, b in row:
            planes[0].append(0.299 * r + 0.587 * g + 0.114 * b)
            planes[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b + 128)
            planes[2].append(0.5 * r - 0.418688 * g - 0.081312 * b + 128)
    tables = [(luma_q, huffman_codes(DC_LUMA), huffman_codes(AC_LUMA))] + \
             [(chroma_q, huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA))] * 2
    writer = BitWriter()
    previous = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for c in range(3):
                block = [planes[c][min(by + y, height - 1) * width + min(bx + x, width - 1)]
                         for y in range(8) for x in range(8)]
                previous[c] = encode_block(writer, block, *tables[c], previous[c])
    writer.flush()

    def dht(klass, ident, table):
        return bytes([(klass << 4) | ident]) + bytes(table[0]) + bytes(table[1])

    out = bytearray(b"\xFF\xD8")
    out += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    out += segment(0xDB, bytes([0]) + bytes(luma_q[ZIGZAG[i]] for i in range(64)) +
                   bytes([1]) + bytes(chroma_q[ZIGZAG[i]] for i in range(64)))
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    out += segment(0xC4, dht(0, 0, DC_LUMA) + dht(1, 0, AC_LUMA) + dht(0, 1, DC_CHROMA) + dht(1, 1, AC_CHROMA))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    out += writer.out + b"\xFF\xD9"
    return bytes(out)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as f:
        f.write(encode_jpeg(render()))


if __name__ == "__main__":
    main()
