#!/usr/bin/env python3
"""Build refdata/orvalink.dat, the reference database, from the sources.

Sections in order: [Countries], [Airports], [Controls], [UIRs], [Airlines],
[Time Zones], [Aircrafts]; Windows-1252 text, CR LF line ends, fields split at
"/" (at "\\" in [Airlines] and [Aircrafts]). Reads fir.dat (build it first) to
give airports without a usable FIR code the boundary they lie in.
"""
import csv
import io
import json
import os
import re

import flags
from common import fmt_deg, output, source, to_cp1252, write_bytes_if_changed
from tzrules import program_rule
from validate import Report, fir_at_position, parse_fir

CODE4 = re.compile(r"^[A-Z]{4}$")
MAX_ZONES = 100
# Rows of the registration source found wrong on checking (Kosovo registers Z6).
REGISTRATION_FIXES = {"BK": ["Z6"]}

VATSPY_NOTE = ("; Data from the VAT-Spy Client Data Update Project (VATSIM), "
               "github.com/vatsimnetwork/vatspy-data-project, CC BY-SA 4.0; changed: converted and merged.")


# ---------------------------------------------------------------- sources

def read_vatspy():
    sections = {}
    current = None
    with open(source("vatspy", "VATSpy.dat"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if line.startswith("["):
                current = line.strip()
                sections[current] = []
                continue
            if current is None or not line.strip() or line.startswith(";"):
                continue
            sections[current].append([p.strip() for p in line.split("|")])
    return sections


def read_airportsdata():
    with open(source("airportsdata", "airports_icao.csv"), encoding="utf-8", newline="") as f:
        return {r["icao"]: r for r in csv.DictReader(f)}


def read_tab(*parts):
    """Rows of a tab-separated tz table, without comment and empty lines."""
    with open(source(*parts), encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f
                if line.strip() and not line.startswith("#")]


def read_tz_zones():
    return {p[0]: {"posix": p[3], "generic": p[4], "standard": p[5]}
            for p in read_tab("tz", "tz_zones.tsv")}


def read_zone_tab():
    per_country = {}
    for p in read_tab("tz", "zone.tab"):
        per_country.setdefault(p[0], []).append(p[2])
    return per_country


def read_csv_rows(*parts, encoding="utf-8"):
    with open(source(*parts), encoding=encoding, newline="") as f:
        return list(csv.reader(f))


# ---------------------------------------------------------------- helpers

def record(fields, sep="/"):
    while len(fields) > 1 and fields[-1] == "":
        fields = fields[:-1]
    return sep.join(fields)


def position(lat, lon):
    return "%+011.6f%+011.6f" % (float(lat), float(lon))


def clean(text, sep="/"):
    return to_cp1252(text or "", forbidden=sep + "\\/")


# ---------------------------------------------------------------- time zones

def zone_name(info, zone):
    name = info["generic"] or info["standard"]
    if name in ("Greenwich Mean Time", "GMT+00:00", "GMT"):
        return "GMT"
    for suffix in (" Standard Time", " Time"):
        if name.endswith(suffix):
            return name[: -len(suffix)]
    return name or zone


class ZoneTable:
    """Time-zone slots: one per rule and name in use, at most MAX_ZONES."""

    def __init__(self, tz_zones):
        self.tz = tz_zones
        self.slot_of_zone = {}
        self.slots = []

    def key(self, zone):
        info = self.tz.get(zone)
        if not info:
            return None
        rule = program_rule(info["posix"])
        if rule is None:
            return None
        return rule, to_cp1252(zone_name(info, zone), "/")

    def assign(self, zones_by_use):
        keys = {}
        for zone, uses in zones_by_use.items():
            k = self.key(zone)
            if k:
                keys.setdefault(k, [0, []])
                keys[k][0] += uses
                keys[k][1].append(zone)
        # Too many distinct names: the least used names of a shared rule give way
        # to one slot per rule named after its offset, which is true for all.
        while len(keys) > MAX_ZONES:
            by_rule = {}
            for (rule, name), (uses, _) in keys.items():
                if name != offset_name(rule):
                    by_rule.setdefault(rule, []).append((uses, name))
            choices = []
            for rule, names in by_rule.items():
                names.sort()
                has_generic = (rule, offset_name(rule)) in keys
                if has_generic:
                    choices.append((names[0][0], rule, names[:1]))
                elif len(names) > 1:
                    choices.append((names[0][0] + names[1][0], rule, names[:2]))
            if not choices:
                raise SystemExit("more than %d distinct time-zone rules" % MAX_ZONES)
            _, rule, names = min(choices)
            generic = (rule, offset_name(rule))
            for _, name in names:
                moved = keys.pop((rule, name))
                entry = keys.setdefault(generic, [0, []])
                entry[0] += moved[0]
                entry[1] += moved[1]
        ordered = sorted(keys, key=lambda k: (-int(k[0][:4]), k[1], k[0]))
        for number, k in enumerate(ordered, 1):
            self.slots.append((number, k[1], k[0]))
            for zone in keys[k][1]:
                self.slot_of_zone[zone] = number

    def number(self, zone):
        return self.slot_of_zone.get(zone)


def offset_name(rule):
    minutes = -int(rule[:4])
    sign = "+" if minutes >= 0 else "-"
    return "UTC%s%02d:%02d" % (sign, abs(minutes) // 60, abs(minutes) % 60)


# ---------------------------------------------------------------- sections

def build_controls(vat, fir_codes):
    rows = {}
    order = []
    for icao, name, prefix, boundary in ((r + ["", "", "", ""])[:4] for r in vat["[FIRs]"]):
        if not CODE4.match(icao):
            continue
        if icao not in rows:
            rows[icao] = {"name": clean(name), "aliases": [], "alt": ""}
            order.append(icao)
        entry = rows[icao]
        alias = re.sub(r"\d", "", prefix).split("_")[0]
        if alias and re.fullmatch(r"[A-Z]+", alias) and alias != icao and alias not in entry["aliases"]:
            entry["aliases"].append(alias)
        base = boundary.split("-")[0]
        if (not entry["alt"] and icao not in fir_codes and base != icao
                and CODE4.match(base) and base in fir_codes):
            entry["alt"] = base
    # Boundaries without an entry in the list still need a name for lookups.
    for code in sorted(fir_codes):
        if code not in rows:
            rows[code] = {"name": code, "aliases": [], "alt": ""}
            order.append(code)
    lines = []
    for code in sorted(order):
        e = rows[code]
        for alias in e["aliases"] or [""]:
            lines.append(record([code, e["name"], alias, e["alt"]]))
    return lines, rows


def build_uirs(vat, controls):
    lines = []
    for r in vat["[UIRs]"]:
        code, name, members = (r + ["", "", ""])[:3]
        out = []
        for m in members.split(","):
            m = m.strip()
            if m not in controls:
                m = m.split("-")[0]
            if CODE4.match(m) and m not in out:
                out.append(m)
        lines.append(record([clean(code), clean(name), "+".join(out)]))
    return lines


def airport_rows(vat, adata, controls, bounds):
    """(code, name, position, alias, fir, zone, pseudo) per row, grouped by code."""
    def usable_fir(code):
        return code in controls and (code in bounds["codes"] or controls[code]["alt"])

    def lookup_fir(lat, lon):
        return fir_at_position(bounds["list"], round(float(lat) * 10000), round(float(lon) * 10000))

    groups = {}
    for n, r in enumerate(vat["[Airports]"]):
        code, name, lat, lon, alias, fir, pseudo = (r + [""] * 7)[:7]
        pseudo = pseudo.split(";")[0].strip() == "1"
        groups.setdefault(code, []).append((pseudo, n, code, name, lat, lon, alias, fir))
    rows = []
    fixed_firs = 0
    for code in sorted(groups):
        members = sorted(groups[code], key=lambda m: (m[0], m[1]))
        for k, (pseudo, _, _, name, lat, lon, alias, fir) in enumerate(members):
            if not usable_fir(fir):
                found = lookup_fir(lat, lon)
                fir = found if found else fir
                fixed_firs += 1
            a = adata.get(code)
            if k == 0 and not pseudo and not alias and a:
                alias = a["iata"] or a["lid"]
            rows.append({"code": code, "name": clean(name), "pos": position(lat, lon),
                         "alias": clean(alias), "fir": fir, "listed": k == 0 and not pseudo,
                         "tz": a["tz"] if a else ""})
    added = 0
    for code in sorted(adata):
        if code in groups:
            continue
        a = adata[code]
        fir = lookup_fir(a["lat"], a["lon"])
        if not fir:
            continue  # outside every boundary: no FIR code to give it
        rows.append({"code": code, "name": clean(a["name"]), "pos": position(a["lat"], a["lon"]),
                     "alias": clean(a["iata"] or a["lid"]), "fir": fir, "listed": True,
                     "tz": a["tz"]})
        added += 1
    rows.sort(key=lambda r: r["code"])  # stable: keeps each code's rows in order
    return rows, fixed_firs, added


def country_iso(prefix, adata):
    """ISO country of most airports whose code begins with the prefix."""
    counts = {}
    for code, a in adata.items():
        if code.startswith(prefix):
            counts[a["country"]] = counts.get(a["country"], 0) + 1
    return max(sorted(counts), key=lambda c: counts[c]) if counts else None


def registration_prefixes(country_rows, adata):
    """Registration prefixes per VATSpy country name, checked against the ISO
    country of the prefix's airports."""
    iso_of_prefix = {}
    for code, a in adata.items():
        iso_of_prefix.setdefault(code[:2], {}).setdefault(a["country"], 0)
        iso_of_prefix[code[:2]][a["country"]] += 1
    by_icao = {}
    rows = read_csv_rows("opensky-to", "ICAO.csv", encoding="utf-8-sig")
    for r in rows[1:]:
        if len(r) >= 3:
            by_icao[r[0].strip()] = ([c.strip() for c in r[1].split(";")],
                                     [p.strip() for p in r[2].split(";") if p.strip()])
    by_iso = {}
    for r in read_csv_rows("opensky-to", "country_registration.csv")[1:]:
        if len(r) >= 2:
            by_iso[r[0].strip()] = [p.strip() for p in r[1:] if p.strip()]
    result = {}
    for name, prefix in country_rows:
        counts = iso_of_prefix.get(prefix, {})
        iso = max(sorted(counts), key=lambda c: counts[c]) if counts else None
        found = []
        for key in (prefix, prefix[:1]):
            if key in by_icao and (iso is None or iso in by_icao[key][0]):
                found = by_icao[key][1]
                break
        if not found and iso in by_iso:
            found = by_iso[iso]
        found = REGISTRATION_FIXES.get(prefix, found)
        lst = result.setdefault(name, [])
        for p in found:
            # Callsigns are matched on the text before their first "-": VP-C is VP.
            p = p.upper().split("-")[0]
            if re.fullmatch(r"[A-Z0-9]{1,3}", p) and p not in lst:
                lst.append(p)
    return result, iso_of_prefix


def flag_numbers(vat, adata, pictures):
    """Flag image number of each [Countries] row (None without a picture) and
    the image list's table."""
    iso_names = flags.read_iso_names()
    codes = []
    for r in vat["[Countries]"]:
        name, prefix = (r + ["", ""])[:2]
        code = flags.country_iso(clean(name), iso_names, country_iso(prefix, adata))
        codes.append(code if code in pictures else None)
    numbers, table = flags.image_numbers(c for c in codes if c)
    return [numbers.get(c) for c in codes], table


def build_countries(vat, adata, airports, zones, zone_tab, flag_images):
    country_rows = [(clean(r[0]), r[1]) for r in vat["[Countries]"]]
    regs, iso_of_prefix = registration_prefixes(country_rows, adata)
    zone_sets = {}
    for a in airports:
        if a["listed"] and a["tz"] and zones.number(a["tz"]):
            zone_sets.setdefault(a["code"][:2], set()).add(zones.number(a["tz"]))
    used = {}
    lines = []
    for r, flag in zip(vat["[Countries]"], flag_images):
        name, prefix, word = (r + ["", "", ""])[:3]
        name = clean(name)
        k = used.get(name, 0)
        used[name] = k + 1
        reg = regs.get(name, [])
        reg = reg[k] if k < len(reg) else ""
        zs = zone_sets.get(prefix, set())
        zone = ""
        if len(zs) == 1:
            zone = str(next(iter(zs)))
        elif not zs:
            tzs = zone_tab.get(country_iso(prefix, adata), [])
            if len(tzs) == 1 and zones.number(tzs[0]):
                zone = str(zones.number(tzs[0]))
        lines.append(record([name, prefix, "-1" if flag is None else str(flag), reg, clean(word), zone]))
    return lines


def build_airlines():
    rows = read_csv_rows("openflights", "airlines.dat")
    best = {}
    for r in rows:
        if len(r) < 8:
            continue
        ident, name, _, iata, icao, callsign, _, active = r[:8]
        icao = icao.strip().upper()
        if not re.fullmatch(r"[A-Z]{3}", icao) or name in ("\\N", ""):
            continue
        iata = iata.strip().upper()
        if not re.fullmatch(r"[A-Z0-9]{2}", iata):
            iata = ""
        callsign = "" if callsign == "\\N" else callsign
        rank = (0 if active == "Y" else 1, int(ident) if ident.lstrip("-").isdigit() else 0)
        entry = (rank, [icao, iata, clean(name, "\\"), clean(callsign, "\\").upper()])
        if icao not in best or entry[0] < best[icao][0]:
            best[icao] = entry
    return [record(best[c][1], "\\") for c in sorted(best)]


def performance(d):
    try:
        engines = int((d.get("engines") or {}).get("number"))
        kind = (d.get("engines") or {}).get("type")
        weight = {"S": "S", "S+": "S", "L": "L", "M": "L", "H": "H", "J": "H"}.get(d.get("weightClass"))
        srs = int((d.get("category") or {}).get("srs"))
        climb = int((d.get("rate") or {}).get("climb"))
        descent = int((d.get("rate") or {}).get("descent"))
    except (TypeError, ValueError):
        return ""
    if not (1 <= engines <= 9 and kind in ("J", "P", "T") and weight and 1 <= srs <= 3
            and 0 < climb <= 9999 and 0 < descent <= 9999):
        return ""
    return "%d%s%s%d%04d%04d" % (engines, kind, weight, srs, climb, descent)


def build_aircraft():
    with open(source("openscope", "aircraft.json"), encoding="utf-8") as f:
        scope = json.load(f)
    types = {}
    for d in scope:
        code = (d.get("icao") or "").strip().upper()
        if re.fullmatch(r"[A-Z0-9]{2,4}", code) and code not in types:
            types[code] = [code, clean(d.get("name"), "\\"), performance(d)]
    for r in read_csv_rows("openflights", "planes.dat"):
        if len(r) < 3:
            continue
        code = r[2].strip().upper()
        if re.fullmatch(r"[A-Z0-9]{2,4}", code) and code not in types:
            types[code] = [code, clean(r[0], "\\"), ""]
    return [record(types[c], "\\") for c in sorted(types)]


# ---------------------------------------------------------------- main

def build(pictures):
    vat = read_vatspy()
    adata = read_airportsdata()
    tz = read_tz_zones()
    zone_tab = read_zone_tab()
    with open(output("fir.dat"), "rb") as f:
        fir_lines = f.read().decode("ascii").split("\r\n")[:-1]
    report = Report()
    blist = parse_fir(fir_lines, report)
    if report.problems:
        raise SystemExit("fir.dat is not valid; rebuild it first")
    bounds = {"list": blist, "codes": {b["code"] for b in blist}}

    control_lines, controls = build_controls(vat, bounds["codes"])
    airports, fixed, added = airport_rows(vat, adata, controls, bounds)

    # Zones in use: every listed airport's zone, and the zone of every country
    # with a single zone (for prefixes without airports).
    uses = {}
    for a in airports:
        if a["listed"] and a["tz"]:
            uses[a["tz"]] = uses.get(a["tz"], 0) + 1
    covered = {a["code"][:2] for a in airports if a["listed"] and a["tz"] in tz}
    for r in vat["[Countries]"]:
        prefix = r[1] if len(r) > 1 else ""
        zlist = zone_tab.get(country_iso(prefix, adata), [])
        if prefix not in covered and len(zlist) == 1:
            uses.setdefault(zlist[0], 0)
    zones = ZoneTable(tz)
    zones.assign(uses)
    flag_images, flag_table = flag_numbers(vat, adata, pictures)

    out = []
    out.append("; Orvalink reference database. Generated by refdata/tools/build_orvalink_dat.py;")
    out.append("; do not edit. Sources, licences and attributions: see the NOTICE file.")
    out.append("[Countries]")
    out.append(VATSPY_NOTE)
    out.append("; Registration prefixes: OpenSky API (github.com/opensky-to/api), MIT, Copyright (c) 2021 OpenSky project.")
    out.append("; Time zones of countries: airportsdata (MIT) and the IANA tz database (public domain).")
    out.append("; Flag images: famfamfam flag icons by Mark James (public domain); ISO codes: OurAirports.")
    out.extend(build_countries(vat, adata, airports, zones, zone_tab, flag_images))
    out.append("[Airports]")
    out.append(VATSPY_NOTE)
    out.append("; Time zones, extra airports and codes: airportsdata, github.com/mborsetti/airportsdata, MIT,")
    out.append("; Copyright (c) 2020- Mike Borsetti; Copyright (c) 2014 mwgg.")
    for a in airports:
        zone = zones.number(a["tz"]) if a["tz"] else None
        zone_text = "0" if not a["listed"] else (str(zone) if zone else "")
        out.append(record([a["code"], a["name"], a["pos"], a["alias"], a["fir"], zone_text]))
    out.append("[Controls]")
    out.append(VATSPY_NOTE)
    out.extend(control_lines)
    out.append("[UIRs]")
    out.append(VATSPY_NOTE)
    out.extend(build_uirs(vat, controls))
    out.append("[Airlines]")
    out.append("; Airline names from the OpenFlights databases (openflights.org), ODbL 1.0;")
    out.append("; this section is a derived database offered under the ODbL 1.0.")
    out.extend(build_airlines())
    out.append("[Time Zones]")
    out.append("; Rules from the IANA tz database 2025b (public domain); names from Unicode CLDR 48.0,")
    out.append("; Copyright (c) 2016-2024 Unicode, Inc., Unicode License V3.")
    for number, name, rule in zones.slots:
        out.append(record([str(number), name, rule]))
    out.append("[Aircrafts]")
    out.append("; Type names from openScope (github.com/openscope/openscope), MIT, Copyright (c) 2014 Jon Ross,")
    out.append("; and from the OpenFlights databases (openflights.org), ODbL 1.0.")
    out.extend(build_aircraft())
    text = "\r\n".join(out) + "\r\n"
    with_flag = sum(1 for f in flag_images if f is not None)
    stats = ("airports: %d rows (%d added from airportsdata, %d FIR codes replaced by position); "
             "countries: %d of %d rows with a flag, %d flag images" % (
                 len(airports), added, fixed, with_flag, len(flag_images), len(flag_table)))
    return text.encode("cp1252"), flags.table_text(flag_table).encode("ascii"), stats


def main():
    data, table, stats = build(flags.available_pictures())
    changed = write_bytes_if_changed(output("orvalink.dat"), data)
    print("orvalink.dat", "written" if changed else "unchanged", "-", stats)
    changed = write_bytes_if_changed(output("flags.txt"), table)
    print("flags.txt", "written" if changed else "unchanged")


if __name__ == "__main__":
    main()
