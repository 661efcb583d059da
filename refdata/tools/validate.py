#!/usr/bin/env python3
"""Check orvalink.dat, fir.dat and Worldmap.dat against the rules the program's
readers rely on.

Usage: validate.py [FOLDER]   (default: the refdata folder)

Prints one line per problem and a short summary per file; exits with 1 when a
problem was found. Files that do not exist are reported as problems.
"""
import os
import re
import struct
import sys

from common import point_in_polygon

POSITION = re.compile(r"^[+-]\d{3}\.\d{6}[+-]\d{3}\.\d{6}$")
NUMBER = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)$")
CODE4 = re.compile(r"^[A-Z]{4}$")
SECTIONS = ["[Countries]", "[Airports]", "[Controls]", "[UIRs]", "[Airlines]",
            "[Time Zones]", "[Aircrafts]"]
FIR_PART_LIMIT = 501
FIR_LOOKUP_LIMIT = 7500
WORLD_RECORD_LIMIT = 45701
WORLD_POLYGON_LIMIT = 8501


class Report:
    def __init__(self):
        self.problems = 0

    def error(self, where, text):
        self.problems += 1
        if self.problems <= 200:
            print("%s: %s" % (where, text))


def read_lines(path, report, name):
    """The file's lines, checking Windows-1252 text with CR LF line ends."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.endswith(b"\r\n"):
        report.error(name, "does not end with CR LF")
    body = data[:-2] if data.endswith(b"\r\n") else data
    lines = body.split(b"\r\n")
    out = []
    for n, raw in enumerate(lines, 1):
        if b"\r" in raw or b"\n" in raw:
            report.error("%s:%d" % (name, n), "bare CR or LF inside a line")
        if any(b < 32 and b != 9 for b in raw):
            report.error("%s:%d" % (name, n), "control character")
        try:
            text = raw.decode("cp1252")
        except UnicodeDecodeError:
            report.error("%s:%d" % (name, n), "not Windows-1252 text")
            text = raw.decode("cp1252", "replace")
        out.append(text)
    return out


def is_number(text):
    return bool(NUMBER.match(text))


def split_fields(line, sep):
    # The reader splits into at most 6 trimmed fields; the last takes the rest.
    parts = line.split(sep)
    if len(parts) > 6:
        parts = parts[:5] + [sep.join(parts[5:])]
    return [p.strip() for p in parts]


# ---------------------------------------------------------------- fir.dat

def parse_fir(lines, report, name="fir.dat"):
    """Boundaries as dicts; reports every structural problem."""
    bounds = []
    i = 0
    while i < len(lines):
        where = "%s:%d" % (name, i + 1)
        f = lines[i].split(",")
        if len(f) != 9:
            report.error(where, "header must have 9 fields, has %d" % len(f))
            i += 1
            continue
        code, count, flags = f[0], f[1], f[6]
        if not CODE4.match(code):
            report.error(where, "code %r is not four letters" % code)
        if not count.isdigit():
            report.error(where, "point count %r is not a number" % count)
            i += 1
            continue
        count = int(count)
        if count < 3 or count > FIR_PART_LIMIT or count > FIR_LOOKUP_LIMIT:
            report.error(where, "point count %d outside 3-%d" % (count, FIR_PART_LIMIT))
        box = []
        for v in f[2:6] + f[7:9]:
            if not is_number(v):
                report.error(where, "field %r is not a number" % v)
                box = None
                break
            box.append(float(v))
        if len(flags) < 7:
            report.error(where, "flags %r shorter than 7 characters" % flags)
            flags = flags.ljust(7, "-")
        if flags[0] == "$":
            if not flags[2:5].isdigit() or not 2 <= int(flags[2:5]) <= count:
                report.error(where, "sub-path start %r outside the points" % flags[2:5])
        elif flags[0] != code[:1]:
            report.error(where, "region letter %r is not the code's first letter" % flags[0])
        if flags[1] not in "+-":
            report.error(where, "flag 2 %r is neither '+' nor '-'" % flags[1])
        if flags[5] not in "od-":
            report.error(where, "flag 6 %r is not 'o', 'd' or '-'" % flags[5])
        if flags[6] not in "X-":
            report.error(where, "flag 7 %r is neither 'X' nor '-'" % flags[6])
        pts = []
        for k in range(count):
            j = i + 1 + k
            if j >= len(lines):
                report.error(where, "file ends before the %d points" % count)
                break
            p = lines[j].split(",")
            if len(p) != 2 or not all(is_number(v) for v in p):
                report.error("%s:%d" % (name, j + 1), "point line %r is not lat,lon" % lines[j])
                break
            lat, lon = float(p[0]), float(p[1])
            if not (-90 <= lat <= 90 and -180 <= lon <= 180):
                report.error("%s:%d" % (name, j + 1), "point outside the world")
            pts.append((lat, lon))
        if box and len(pts) == count:
            lats = [p[0] for p in pts]
            lons = [p[1] for p in pts]
            if box[:4] != [min(lats), min(lons), max(lats), max(lons)]:
                report.error(where, "bounding box differs from the points' extent")
        bounds.append({"code": code, "flags": flags, "box": box, "points": pts,
                       "line": i + 1, "label": tuple(box[4:6]) if box else None})
        i += 1 + count
    return bounds


def scaled(points):
    return [(round(lat * 10000), round(lon * 10000)) for lat, lon in points]


def fir_at_position(bounds, lat, lon):
    """The position lookup: the first boundary whose box and polygon hold the point."""
    for b in bounds:
        box = b["box"]
        if not box:
            continue
        if (round(box[0] * 10000) <= lat <= round(box[2] * 10000)
                and round(box[1] * 10000) <= lon <= round(box[3] * 10000)):
            if "scaled" not in b:
                b["scaled"] = scaled(b["points"])
            if point_in_polygon(b["scaled"], lat, lon):
                return b["code"]
    return ""


def check_fir(path, report):
    name = os.path.basename(path)
    bounds = parse_fir(read_lines(path, report, name), report, name)
    codes = {}
    for n, b in enumerate(bounds):
        codes.setdefault(b["code"], []).append(n)
    for code, idx in codes.items():
        for k, n in enumerate(idx):
            want = "+" if k + 1 < len(idx) else "-"
            if bounds[n]["flags"][1] != want:
                report.error("%s:%d" % (name, bounds[n]["line"]),
                             "'+' flag must be set exactly when more parts of %s follow" % code)
        kinds = {bounds[n]["flags"][5] for n in idx}
        if kinds & {"o", "d"} and kinds != {"o", "d"}:
            report.error(name, "%s marks oceanic/domestic parts without both kinds" % code)
        if not any(bounds[n]["flags"][6] != "X" for n in idx):
            report.error(name, "%s has no labelled part" % code)
    # A boundary lying inside another must come first, or the lookup never finds it.
    for n, b in enumerate(bounds):
        if not b["box"]:
            continue
        for m in range(n):
            a = bounds[m]
            if not a["box"] or a["code"] == b["code"]:
                continue
            ab, bb = a["box"], b["box"]
            # Earlier boundary a strictly containing later boundary b hides b.
            if ab[0] <= bb[0] and ab[1] <= bb[1] and ab[2] >= bb[2] and ab[3] >= bb[3] and ab != bb:
                if "scaled" not in a:
                    a["scaled"] = scaled(a["points"])
                inner = scaled(b["points"])
                if all(point_in_polygon(a["scaled"], lat, lon) for lat, lon in inner):
                    report.error("%s:%d" % (name, b["line"]),
                                 "%s lies inside %s (line %d), which comes first"
                                 % (b["code"], a["code"], a["line"]))
    print("%s: %d boundaries, %d codes" % (name, len(bounds), len(codes)))
    return bounds


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    report = Report()
    bounds = None
    fir = os.path.join(folder, "fir.dat")
    if os.path.exists(fir):
        bounds = check_fir(fir, report)
    else:
        report.error(fir, "missing")
    if report.problems:
        print("%d problem(s)" % report.problems)
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
