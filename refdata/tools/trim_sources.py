#!/usr/bin/env python3
"""Copy the parts of the raw reference sources that the converters read into
refdata/sources/, with their licence files.

Usage: trim_sources.py RAW_FOLDER

Trimming drops only what the converters never read: unused columns and rows,
GeoJSON properties, and coordinate digits beyond millionths of a degree (the
finest unit any of the built files uses).
"""
import csv
import io
import json
import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(HERE), "sources")


def out_path(*parts):
    path = os.path.join(OUT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def copy(raw, *parts):
    shutil.copyfile(os.path.join(raw, *parts), out_path(*parts))


def write_text(text, *parts):
    with open(out_path(*parts), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def round_coords(obj):
    if isinstance(obj, list):
        if obj and all(isinstance(v, (int, float)) for v in obj):
            return [round(v, 6) for v in obj]
        return [round_coords(v) for v in obj]
    return obj


def compact_geojson(features):
    # One feature per line keeps the file diff-friendly and small.
    lines = ['{"type":"FeatureCollection","features":[']
    for i, feat in enumerate(features):
        text = json.dumps(feat, separators=(",", ":"), ensure_ascii=False)
        lines.append(text + ("," if i + 1 < len(features) else ""))
    lines.append("]}")
    return "\n".join(lines) + "\n"


def trim_vatspy(raw):
    # VATSpy.dat: everything but the date-line section.
    with open(os.path.join(raw, "vatspy", "VATSpy.dat"), encoding="utf-8") as f:
        text = f.read()
    keep = []
    section = None
    for line in text.splitlines():
        if line.startswith("["):
            section = line.strip()
        if section == "[IDL]":
            continue
        keep.append(line)
    write_text("\n".join(keep) + "\n", "vatspy", "VATSpy.dat")
    # Boundaries: only four-letter ids are built into the boundary file.
    with open(os.path.join(raw, "vatspy", "Boundaries.geojson"), encoding="utf-8") as f:
        data = json.load(f)
    feats = []
    for feat in data["features"]:
        props = feat["properties"]
        if not re.fullmatch(r"[A-Z]{4}", props.get("id", "")):
            continue
        feats.append({
            "type": "Feature",
            "properties": {k: props.get(k) for k in ("id", "oceanic", "label_lat", "label_lon")},
            "geometry": {"type": feat["geometry"]["type"],
                         "coordinates": round_coords(feat["geometry"]["coordinates"])},
        })
    write_text(compact_geojson(feats), "vatspy", "Boundaries.geojson")
    copy(raw, "vatspy", "LICENSE")


def trim_airportsdata(raw):
    cols = ["icao", "iata", "name", "country", "lat", "lon", "tz", "lid"]
    with open(os.path.join(raw, "airportsdata", "airports_icao.csv"), encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f))
    buf = io.StringIO()
    w = csv.writer(buf, lineterminator="\n")
    w.writerow(cols)
    for r in rows:
        w.writerow([r[c] for c in cols])
    write_text(buf.getvalue(), "airportsdata", "airports_icao.csv")
    copy(raw, "airportsdata", "LICENSE")


def trim_naturalearth(raw):
    for name in ("ne_50m_land.json", "ne_50m_lakes.json"):
        with open(os.path.join(raw, "naturalearth", name), encoding="utf-8") as f:
            data = json.load(f)
        feats = [{"type": "Feature", "properties": {},
                  "geometry": {"type": ft["geometry"]["type"],
                               "coordinates": round_coords(ft["geometry"]["coordinates"])}}
                 for ft in data["features"]]
        write_text(compact_geojson(feats), "naturalearth", name)
    copy(raw, "naturalearth", "LICENCE-CC0")


def trim_openscope(raw):
    folder = os.path.join(raw, "openscope", "aircraft")
    out = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            d = json.load(f)
        out.append({
            "icao": d.get("icao"), "name": d.get("name"),
            "engines": d.get("engines"), "weightClass": d.get("weightClass"),
            "category": {"srs": (d.get("category") or {}).get("srs")},
            "rate": {k: (d.get("rate") or {}).get(k) for k in ("climb", "descent")},
        })
    text = "[\n" + ",\n".join(json.dumps(o, separators=(",", ":"), ensure_ascii=False) for o in out) + "\n]\n"
    write_text(text, "openscope", "aircraft.json")
    copy(raw, "openscope", "LICENSE.md")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: trim_sources.py RAW_FOLDER")
    raw = sys.argv[1]
    trim_vatspy(raw)
    trim_airportsdata(raw)
    trim_naturalearth(raw)
    trim_openscope(raw)
    for parts in (("openflights", "airlines.dat"), ("openflights", "planes.dat"),
                  ("openflights", "LICENSE"),
                  ("opensky-to", "ICAO.csv"), ("opensky-to", "country_registration.csv"),
                  ("opensky-to", "LICENSE"),
                  ("ourairports", "countries.csv"), ("ourairports", "LICENSE"),
                  ("tz", "tz_zones.tsv"), ("tz", "zone.tab"), ("tz", "LICENSE-Unicode-CLDR")):
        copy(raw, *parts)


if __name__ == "__main__":
    main()
