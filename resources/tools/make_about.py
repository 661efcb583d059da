#!/usr/bin/env python3
"""Draws the About window's picture and writes it as a binary PPM: a night
sky over the curve of the Earth, a station's radar rings and an aircraft on
its great-circle track. Run by the build, which encodes the PPM as a baseline
JPEG with libjpeg-turbo's cjpeg; the picture is ours, drawn here.

Usage: make_about.py OUTPUT.ppm"""
import math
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


def encode_ppm(pixels):
    """The picture as a binary PPM, what the JPEG encoder reads."""
    height, width = len(pixels), len(pixels[0])
    return b"P6\n%d %d\n255\n" % (width, height) + bytes(c for row in pixels for pixel in row for c in pixel)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as f:
        f.write(encode_ppm(render()))


if __name__ == "__main__":
    main()
