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

import flags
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


# ---------------------------------------------------------------- orvalink.dat

MIN_ROWS = {"[Countries]": 300, "[Airports]": 15000, "[Controls]": 400, "[UIRs]": 40,
            "[Airlines]": 5000, "[Time Zones]": 50, "[Aircrafts]": 200}
RULE_PARTS = [(0, 4), (4, 6), (6, 7), (7, 8), (8, 10), (10, 12), (12, 13), (13, 14), (14, 16)]
PERFORMANCE = re.compile(r"^[1-9][JPT][HLS][123]\d{4}\d{4}$")


def rule_problem(rule):
    """Why a 16-character time-zone rule is wrong, or None."""
    if len(rule) != 16:
        return "rule is not 16 characters"
    vals = []
    for a, b in RULE_PARTS:
        part = rule[a:b]
        if not re.fullmatch(r"-?\d+", part):
            return "rule part %r is not a number" % part
        vals.append(int(part))
    bias, m1, w1, o1, h1, m2, w2, o2, h2 = vals
    if not -840 <= bias <= 720:
        return "bias %d outside -840..720" % bias
    if (m1 == 0) != (m2 == 0):
        return "only one changeover month is set"
    if m1 == 0:
        if any(vals[2:5]) or any(vals[6:]):
            return "rule without daylight time has changeover fields"
        return None
    if m1 == m2 or not (1 <= m1 <= 12 and 1 <= m2 <= 12):
        return "changeover months %d and %d are not two months" % (m1, m2)
    for w, o, h in ((w1, o1, h1), (w2, o2, h2)):
        if not (0 <= w <= 6 and 1 <= o <= 5 and 0 <= h <= 23):
            return "weekday, occurrence or hour out of range"
    return None


def check_flag_table(path, report):
    """The flag image list's table: a picture code or "-" per image number,
    "-" where the program draws its own pictures."""
    name = os.path.basename(path)
    table = flags.read_table(path)
    if len(table) <= flags.UIR_IMAGE:
        report.error(name, "%d images, the UIR mark needs %d" % (len(table), flags.UIR_IMAGE + 1))
    for n, code in enumerate(table):
        drawn = n in flags.LETTER_IMAGES or n == flags.UIR_IMAGE
        if (drawn and code != flags.DRAWN) or not (code == flags.DRAWN or re.fullmatch(r"[a-z]{2}", code)):
            report.error(name, "image %d is %r" % (n, code))
    return table


def check_orvalink(path, report, bounds, flag_table=None):
    name = os.path.basename(path)
    lines = read_lines(path, report, name)
    rows = {s: [] for s in SECTIONS}
    order = []
    section = None
    for n, line in enumerate(lines, 1):
        where = "%s:%d" % (name, n)
        if line != line.strip():
            report.error(where, "line has leading or trailing blanks")
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("["):
            if line not in rows:
                report.error(where, "unknown section %r" % line)
            elif line in order:
                report.error(where, "section %s repeated" % line)
            order.append(line)
            section = line
            continue
        if section is None:
            report.error(where, "record before the first section")
            continue
        if section in rows:
            rows[section].append((n, line))
    if order != SECTIONS:
        report.error(name, "sections %s, want %s" % (order, SECTIONS))
    for s, minimum in MIN_ROWS.items():
        if len(rows[s]) < minimum:
            report.error(name, "%s has %d rows, expected at least %d" % (s, len(rows[s]), minimum))

    def fields(n, line, sep, most):
        parts = line.split(sep)
        if len(parts) > most:
            report.error("%s:%d" % (name, n), "%d fields, at most %d (a name holds %r?)" % (len(parts), most, sep))
        return split_fields(line, sep) + [""] * 6

    def grouped(section, codes):
        # Rows of one code must stand together: the program reads them as a run.
        seen = set()
        prev = None
        for n, code in codes:
            if code != prev and code in seen:
                report.error("%s:%d" % (name, n), "%s %s: rows of one code are not consecutive" % (section, code))
            seen.add(code)
            prev = code

    zones = {}
    for n, line in rows["[Time Zones]"]:
        f = fields(n, line, "/", 3)
        where = "%s:%d" % (name, n)
        if not f[0].isdigit() or not 1 <= int(f[0]) <= 100:
            report.error(where, "zone number %r not in 1-100" % f[0])
            continue
        if int(f[0]) in zones:
            report.error(where, "zone %s defined twice" % f[0])
        if not f[1]:
            report.error(where, "zone without a name")
        problem = rule_problem(f[2])
        if problem:
            report.error(where, problem)
        zones[int(f[0])] = (f[1], f[2])

    def zone_ok(text, allow_zero):
        if text == "" or (allow_zero and text == "0"):
            return True
        return text.isdigit() and int(text) in zones

    fir_codes = {b["code"] for b in bounds} if bounds is not None else None
    controls = {}
    control_codes = []
    for n, line in rows["[Controls]"]:
        f = fields(n, line, "/", 4)
        where = "%s:%d" % (name, n)
        if len(f[0]) != 4:
            report.error(where, "control position code should be 4 characters")
        if f[3] and len(f[3]) != 4:
            report.error(where, "alternative code should be 4 characters")
        if not f[1]:
            report.error(where, "control position without a name")
        controls.setdefault(f[0], f[3])
        control_codes.append((n, f[0]))
    grouped("[Controls]", control_codes)

    def has_boundary(code):
        if fir_codes is None:
            return True
        alt = controls.get(code, "")
        return code in fir_codes or alt in fir_codes

    for n, code in control_codes:
        alt = controls[code]
        if alt and alt not in controls:
            report.error("%s:%d" % (name, n), "alternative code %s is not a control position" % alt)
        if not has_boundary(code):
            report.error("%s:%d" % (name, n), "%s has no boundary in fir.dat" % code)

    for n, line in rows["[Countries]"]:
        f = fields(n, line, "/", 6)
        where = "%s:%d" % (name, n)
        if not re.fullmatch(r"[A-Z0-9]{2}", f[1]):
            report.error(where, "country code should be 2 characters")
        if not re.fullmatch(r"-?\d+", f[2] or "-1") or int(f[2] or "-1") < -1:
            report.error(where, "flag index %r not numerical or below -1" % f[2])
        elif flag_table is not None and int(f[2] or "-1") >= 0:
            index = int(f[2])
            if index >= len(flag_table) or flag_table[index] == flags.DRAWN:
                report.error(where, "flag index %d is no flag picture" % index)
        if not f[0]:
            report.error(where, "country without a name")
        if not zone_ok(f[5], False):
            report.error(where, "time zone %r is not a defined zone" % f[5])

    airport_codes = []
    listed = {}
    positions = []
    for n, line in rows["[Airports]"]:
        f = fields(n, line, "/", 6)
        where = "%s:%d" % (name, n)
        if len(f[0]) != 4:
            report.error(where, "airport code should be 4 characters")
        if not POSITION.match(f[2]):
            report.error(where, "bad coordinates format %r" % f[2])
        elif abs(float(f[2][:11])) > 90 or abs(float(f[2][11:])) > 180:
            report.error(where, "position outside the world")
        if not f[4]:
            report.error(where, "airport with no FIR/ARTCC code")
        elif f[4] not in controls:
            report.error(where, "FIR %s is not a control position" % f[4])
        elif not has_boundary(f[4]):
            report.error(where, "FIR %s has no boundary in fir.dat" % f[4])
        if not zone_ok(f[5], True):
            report.error(where, "time zone %r is not a defined zone" % f[5])
        if f[5] != "0":
            if f[0] in listed:
                report.error(where, "%s listed twice (only one row of a code may have a zone other than 0)" % f[0])
            listed[f[0]] = n
            if POSITION.match(f[2]) and f[4]:
                positions.append((f[0], f[2], f[4]))
        airport_codes.append((n, f[0]))
    grouped("[Airports]", airport_codes)

    for n, line in rows["[UIRs]"]:
        f = fields(n, line, "/", 3)
        where = "%s:%d" % (name, n)
        if not f[0] or not f[1]:
            report.error(where, "UIR without code or name")
        for m in f[2].split("+") if f[2] else []:
            if m not in controls:
                report.error(where, "member %r is not a control position" % m)

    for n, line in rows["[Airlines]"]:
        f = fields(n, line, "\\", 6)
        where = "%s:%d" % (name, n)
        if len(f[0]) != 3:
            report.error(where, "airline ICAO code should be 3 characters")
        if f[1] and len(f[1]) != 2:
            report.error(where, "airline IATA code should be 2 characters")
        if not f[2]:
            report.error(where, "airline without a name")

    for n, line in rows["[Aircrafts]"]:
        f = fields(n, line, "\\", 3)
        where = "%s:%d" % (name, n)
        if not f[0] or not f[1]:
            report.error(where, "aircraft type without code or description")
        if f[2] and not PERFORMANCE.match(f[2]):
            report.error(where, "performance code %r is not of the 12-character form" % f[2])

    summary = ", ".join("%s %d" % (s, len(rows[s])) for s in SECTIONS)
    print("%s: %s" % (name, summary))
    if bounds:
        same = found = 0
        for code, pos, fir in positions:
            hit = fir_at_position(bounds, round(float(pos[:11]) * 10000), round(float(pos[11:]) * 10000))
            found += bool(hit)
            same += hit == fir or controls.get(hit) == fir or controls.get(fir) == hit
        print("%s: position lookup finds a boundary for %d of %d listed airports, "
              "the airport's own FIR for %d" % (name, found, len(positions), same))


# ---------------------------------------------------------------- Worldmap.dat

def check_worldmap(path, report):
    name = os.path.basename(path)
    with open(path, "rb") as f:
        data = f.read()
    if len(data) % 8:
        report.error(name, "size %d is not a whole number of 8-byte records" % len(data))
    recs = [struct.unpack_from("<ii", data, i) for i in range(0, len(data) - len(data) % 8, 8)]
    if len(recs) > WORLD_RECORD_LIMIT:
        report.error(name, "%d records, the map holds %d" % (len(recs), WORLD_RECORD_LIMIT))
    if len(recs) < 2:
        report.error(name, "fewer than two records")
        return
    if recs[0][0] != -1:
        report.error(name, "does not start with a separator")
    if recs[-1][0] != -1:
        report.error(name, "does not end with a separator (the last polygon would not be drawn)")
    polys = []
    start = None
    for i, (x, y) in enumerate(recs):
        if x == -1:
            if start is not None:
                polys.append((start, recs[start][1], recs[start + 1:i]))
            start = i
        elif not (-180000000 <= x <= 180000000 and -90000000 <= y <= 90000000):
            report.error("%s record %d" % (name, i), "point outside the world")
    lands = []
    for start, kind, pts in polys:
        where = "%s record %d" % (name, start)
        if len(pts) < 4:
            report.error(where, "polygon with %d points, at least 4 (a closed triangle)" % len(pts))
            continue
        if len(pts) > WORLD_POLYGON_LIMIT:
            report.error(where, "polygon with %d points, the painter holds %d" % (len(pts), WORLD_POLYGON_LIMIT))
        if pts[0] != pts[-1]:
            report.error(where, "polygon does not end on its first point")
        for a, b in zip(pts, pts[1:]):
            # An edge along the pole line (Antarctica's southern edge) is no crossing.
            if abs(a[0] - b[0]) > 180000000 and not (a[1] == b[1] and abs(a[1]) >= 89900000):
                report.error(where, "edge crosses the date line; split the polygon at 180 degrees")
                break
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        box = (min(xs), min(ys), max(xs), max(ys))
        if kind == 1:
            lands.append((box, pts))
            continue
        # Water is drawn over land: the land it lies in must come before it.
        x, y = pts[0]
        inside = any(b[0] <= x <= b[2] and b[1] <= y <= b[3] and point_in_polygon(p, x, y)
                     for b, p in lands)
        if not inside:
            # A lake point may sit on the shore; try the middle of its box too.
            cx, cy = (box[0] + box[2]) // 2, (box[1] + box[3]) // 2
            inside = any(b[0] <= cx <= b[2] and b[1] <= cy <= b[3] and point_in_polygon(p, cx, cy)
                         for b, p in lands)
        if not inside:
            report.error(where, "water polygon does not lie in any land drawn before it")
    kinds = sum(1 for p in polys if p[1] == 1)
    print("%s: %d records, %d land and %d water polygons" % (name, len(recs), kinds, len(polys) - kinds))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    report = Report()
    bounds = None
    fir = os.path.join(folder, "fir.dat")
    if os.path.exists(fir):
        bounds = check_fir(fir, report)
    else:
        report.error(fir, "missing")
    table = None
    flag_path = os.path.join(folder, "flags.txt")
    if os.path.exists(flag_path):
        table = check_flag_table(flag_path, report)
    else:
        report.error(flag_path, "missing")
    dat = os.path.join(folder, "orvalink.dat")
    if os.path.exists(dat):
        check_orvalink(dat, report, bounds, table)
    else:
        report.error(dat, "missing")
    world = os.path.join(folder, "Worldmap.dat")
    if os.path.exists(world):
        check_worldmap(world, report)
    else:
        report.error(world, "missing")
    if report.problems:
        print("%d problem(s)" % report.problems)
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
