#!/usr/bin/env python3
"""Build refdata/fir.dat from the VATSpy boundaries.

One boundary per polygon of every four-letter FIR/ARTCC feature: a header line
(code, point count, bounding box, flags, label point) and its point lines
(latitude,longitude). Parts are simplified to the map's per-part limit and
written smallest first, so that the position lookup, which takes the first
boundary containing a point, finds the inner one of two nested areas.
"""
import math

from common import (fmt_deg, load_json, output, point_in_polygon, ring_area,
                    simplify_to_limit, write_bytes_if_changed)

PART_LIMIT = 501  # points of one boundary part the map can hold


def clean_ring(coords):
    pts = [(float(lon), float(lat)) for lon, lat in coords]
    if len(pts) > 1 and pts[0] == pts[-1]:
        pts.pop()
    out = []
    for p in pts:
        if not out or out[-1] != p:
            out.append(p)
    while len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out


def to_number(text):
    try:
        v = float(text)
    except (TypeError, ValueError):
        return None
    return v if math.isfinite(v) else None


def scaled(pts):
    # (lat, lon) pairs in degrees x 10000, as the position lookup reads them.
    return [(round(float(fmt_deg(lat)) * 10000), round(float(fmt_deg(lon)) * 10000)) for lon, lat in pts]


def collect_parts():
    data = load_json("vatspy", "Boundaries.geojson")
    parts = []
    for order, feat in enumerate(data["features"]):
        props = feat["properties"]
        geom = feat["geometry"]
        polys = geom["coordinates"] if geom["type"] == "MultiPolygon" else [geom["coordinates"]]
        for poly in polys:
            ring = clean_ring(poly[0])
            if len(ring) < 3:
                continue
            ring = simplify_to_limit(ring, PART_LIMIT)
            parts.append({
                "code": props["id"], "oceanic": str(props.get("oceanic", "0")) == "1",
                "label": (to_number(props.get("label_lat")), to_number(props.get("label_lon"))),
                "ring": ring, "area": abs(ring_area(ring)), "order": order,
            })
    return parts


def choose_labels(parts):
    """One label per code and label point: on the part that contains the point,
    else on the largest part."""
    groups = {}
    for p in parts:
        groups.setdefault((p["code"], p["oceanic"], p["label"]), []).append(p)
    for (_, _, (lat, lon)), members in groups.items():
        for p in members:
            p["has_label"] = False
        holder = None
        if lat is not None and lon is not None:
            x, y = round(lat * 10000), round(lon * 10000)
            for p in members:
                if point_in_polygon(scaled(p["ring"]), x, y):
                    holder = p
                    break
        if holder is None:
            holder = max(members, key=lambda p: (p["area"], -p["order"]))
        holder["has_label"] = True


def build():
    parts = collect_parts()
    choose_labels(parts)
    kinds = {}
    for p in parts:
        kinds.setdefault(p["code"], set()).add(p["oceanic"])
    parts.sort(key=lambda p: (p["area"], p["code"], p["order"]))
    remaining = {}
    for p in parts:
        remaining[p["code"]] = remaining.get(p["code"], 0) + 1
    lines = []
    for p in parts:
        code = p["code"]
        remaining[code] -= 1
        mixed = len(kinds[code]) > 1
        flags = (code[0] + ("+" if remaining[code] > 0 else "-") + "000"
                 + (("o" if p["oceanic"] else "d") if mixed else "-")
                 + ("-" if p["has_label"] else "X"))
        ring = p["ring"]
        lats = [float(fmt_deg(lat)) for _, lat in ring]
        lons = [float(fmt_deg(lon)) for lon, _ in ring]
        lat, lon = p["label"]
        if lat is None or lon is None:
            lat, lon = (min(lats) + max(lats)) / 2, (min(lons) + max(lons)) / 2
        lines.append(",".join([code, str(len(ring)), fmt_deg(min(lats)), fmt_deg(min(lons)),
                               fmt_deg(max(lats)), fmt_deg(max(lons)), flags,
                               fmt_deg(lat), fmt_deg(lon)]))
        for plon, plat in ring:
            lines.append(fmt_deg(plat) + "," + fmt_deg(plon))
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def main():
    changed = write_bytes_if_changed(output("fir.dat"), build())
    print("fir.dat", "written" if changed else "unchanged")


if __name__ == "__main__":
    main()
