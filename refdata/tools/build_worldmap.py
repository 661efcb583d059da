#!/usr/bin/env python3
"""Build refdata/Worldmap.dat from the Natural Earth land and lakes.

Records of two little-endian signed 32-bit numbers: longitude and latitude in
millionths of a degree. A separator record (longitude -1; latitude 1 for land,
0 for water) opens each polygon and a last one closes the file. Polygons are
drawn in file order, so land comes first, then the water inside it (the
Caspian, the lakes), then the islands inside lakes. Each polygon repeats its
first point at the end, since the painter drops the last point it collected.
Coastlines are simplified until the whole file fits the map's capacity.
"""
import struct

from common import load_json, output, simplify_ring, write_bytes_if_changed

RECORD_LIMIT = 45701      # records the map holds
POLYGON_LIMIT = 8501      # points of one polygon the painter holds
RECORD_BUDGET = 45000     # what we aim for, leaving a little room
LAND, WATER = 1, 0


def rings_of(geometry):
    polys = geometry["coordinates"] if geometry["type"] == "MultiPolygon" else [geometry["coordinates"]]
    return [(poly[0], poly[1:]) for poly in polys]


def open_ring(coords):
    pts = []
    for lon, lat in coords:
        p = (round(lon * 1e6), round(lat * 1e6))
        if not pts or pts[-1] != p:
            pts.append(p)
    while len(pts) > 1 and pts[0] == pts[-1]:
        pts.pop()
    return pts


def layers():
    """(kind, ring) in drawing order; rings in millionths, without closing point."""
    land = load_json("naturalearth", "ne_50m_land.json")["features"]
    lakes = load_json("naturalearth", "ne_50m_lakes.json")["features"]
    outer_land, land_water, lake_water, lake_land = [], [], [], []
    for feat in land:
        for outer, holes in rings_of(feat["geometry"]):
            outer_land.append(open_ring(outer))
            land_water.extend(open_ring(h) for h in holes)
    for feat in lakes:
        for outer, holes in rings_of(feat["geometry"]):
            lake_water.append(open_ring(outer))
            lake_land.extend(open_ring(h) for h in holes)
    return ([(LAND, r) for r in outer_land] + [(WATER, r) for r in land_water]
            + [(WATER, r) for r in lake_water] + [(LAND, r) for r in lake_land])


def simplified(rings, tol):
    out = []
    for kind, ring in rings:
        pts = simplify_ring(ring, tol)
        t = tol
        while len(pts) + 1 > POLYGON_LIMIT:
            t *= 1.5
            pts = simplify_ring(ring, t)
        if len(pts) < 3:
            continue  # smaller than the tolerance: nothing left to draw
        pts = [(0 if x == -1 else x, y) for x, y in pts]  # -1 would read as a separator
        out.append((kind, pts))
    return out


def records(polys):
    return sum(len(p) + 2 for _, p in polys) + 1


def build():
    rings = layers()
    lo, hi = 0, 200000  # tolerance in millionths of a degree
    best = simplified(rings, hi)
    # Smallest tolerance on a 500-millionth grid that fits the budget.
    while hi - lo > 500:
        mid = (lo + hi) // 2 // 500 * 500 or 500
        polys = simplified(rings, mid)
        if records(polys) <= RECORD_BUDGET:
            hi, best = mid, polys
        else:
            lo = mid
    out = bytearray()
    for kind, pts in best:
        out += struct.pack("<ii", -1, kind)
        for x, y in pts + [pts[0]]:
            out += struct.pack("<ii", x, y)
    out += struct.pack("<ii", -1, LAND)
    return bytes(out), hi, len(best)


def main():
    data, tol, count = build()
    changed = write_bytes_if_changed(output("Worldmap.dat"), data)
    print("Worldmap.dat", "written" if changed else "unchanged",
          "- %d records, %d polygons, tolerance %.4f degrees" % (len(data) // 8, count, tol / 1e6))


if __name__ == "__main__":
    main()
