#!/usr/bin/env python3
"""Tests of the converters' rules and of the validator's checks.

Run: python3 -m unittest discover -s refdata/tools -p "test_*.py"
"""
import contextlib
import io
import os
import struct
import tempfile
import unittest

import zlib

import flags
import validate
from common import simplify_to_limit, to_cp1252
from tzrules import program_rule


class TimeZoneRules(unittest.TestCase):
    def test_posix_rules_become_program_rules(self):
        cases = [
            ("CET-1CEST,M3.5.0,M10.5.0/3", "-060100502030502"),      # back at 02:00 standard time
            ("EST5EDT,M3.2.0,M11.1.0", "0300110101030202"),
            ("AEST-10AEDT,M10.1.0,M4.1.0/3", "-600040102100102"),    # southern hemisphere
            ("<-04>4<-03>,M9.1.6/24,M4.1.6/24", "0240046123090100"),  # hour 24 moves to the next day
            ("IST-1GMT0,M10.5.0,M3.5.0/1", "0000100501030501"),      # daylight time in winter
            ("IST-2IDT,M3.4.4/26,M10.5.0", "-120100501035402"),      # Friday before the last Sunday
            ("<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45", "-765040103090503"),
            ("NST3:30NDT,M3.2.0,M11.1.0", "0210110101030202"),
            ("<+0530>-5:30", "-330000000000000"),
        ]
        for posix, want in cases:
            with self.subTest(posix=posix):
                self.assertEqual(program_rule(posix), want)
                self.assertIsNone(validate.rule_problem(want))

    def test_unparsable_rule(self):
        self.assertIsNone(program_rule("not a zone"))


class NameCleaning(unittest.TestCase):
    def test_separators_and_code_page(self):
        cases = [
            ("Z\u00fcrich/Kloten", "/", "Z\u00fcrich-Kloten"),
            ("\u0141\u00f3d\u017a", "/", "L\u00f3dz"),
            ("Chi\u0219in\u0103u", "/", "Chisinau"),
            ("Back\\slash  air", "\\", "Back-slash air"),
            ("\u041f\u0441\u043a\u043e\u0432\u0430\u0432\u0438\u0430", "\\", "Pskovavia"),
        ]
        for text, sep, want in cases:
            with self.subTest(text=text):
                got = to_cp1252(text, sep)
                self.assertEqual(got, want)
                got.encode("cp1252")


class Simplification(unittest.TestCase):
    def test_ring_fits_limit(self):
        import math
        ring = [(math.cos(i / 500 * 2 * math.pi), math.sin(i / 500 * 2 * math.pi)) for i in range(2000)]
        out = simplify_to_limit(ring, 100)
        self.assertLessEqual(len(out), 100)
        self.assertGreater(len(out), 10)
        self.assertEqual(out[0], ring[0])


def run_validator(files):
    """Validator output for a folder holding the given files (name -> bytes)."""
    folder = tempfile.mkdtemp()
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    out = io.StringIO()
    old = os.sys.argv
    os.sys.argv = ["validate.py", folder]
    try:
        with contextlib.redirect_stdout(out):
            code = validate.main()
    finally:
        os.sys.argv = old
    return code, out.getvalue()


def crlf(lines):
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


SQUARE = ["%s,%s" % p for p in [(0, 0), (0, 10), (10, 10), (10, 0)]]
SMALL = ["%s,%s" % p for p in [(2, 2), (2, 4), (4, 4), (4, 2)]]
FIR = crlf(["ABCD,4,2,2,4,4,A-000--,3,3"] + SMALL + ["EFGH,4,0,0,10,10,E-000--,5,5"] + SQUARE)

DAT = crlf([
    "[Countries]", "Testland/AB/-1/T/Control/1", "Flagland/AC/11/F",
    "[Airports]",
    "ABCC/Test Intl/+003.000000+003.000000/TST/ABCD/1",
    "ABCC/Test pseudo/+003.000000+003.000000/TSP/ABCD/0",
    "[Controls]", "ABCD/Test/ABC", "EFGH/Outer", "[UIRs]", "TUIR/Test Upper/ABCD+EFGH",
    "[Airlines]", "TST\\TS\\Test Air\\TESTER", "[Time Zones]", "1/Central European/-060100502030502",
    "[Aircrafts]", "B738\\Boeing 737-800\\2JL330003500",
])


def world(polys, close=True):
    out = b""
    for kind, pts in polys:
        out += struct.pack("<ii", -1, kind)
        for x, y in pts + [pts[0]]:
            out += struct.pack("<ii", x * 1000000, y * 1000000)
    if close:
        out += struct.pack("<ii", -1, 1)
    return out


FLAGS = flags.table_text(flags.image_numbers(["AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI", "AJ",
                                                "AK", "AL", "AM"])[1]).encode("ascii")

LAND = (1, [(0, 0), (0, 10), (10, 10), (10, 0)])
LAKE = (0, [(2, 2), (2, 4), (4, 4), (4, 2)])


class Validator(unittest.TestCase):
    def setUp(self):
        validate.MIN_ROWS = {}  # the fixtures are tiny

    def check(self, fir=FIR, dat=DAT, wmap=None, want=None, table=FLAGS):
        files = {"fir.dat": fir, "orvalink.dat": dat, "Worldmap.dat": wmap or world([LAND, LAKE]),
                 "flags.txt": table}
        code, out = run_validator(files)
        if want is None:
            self.assertEqual(code, 0, out)
        else:
            self.assertEqual(code, 1, out)
            self.assertIn(want, out)

    def test_good_files_pass(self):
        self.check()

    def test_fir_faults(self):
        cases = [
            ("outer first", crlf(["EFGH,4,0,0,10,10,E-000--,5,5"] + SQUARE + ["ABCD,4,2,2,4,4,A-000--,3,3"] + SMALL),
             "lies inside EFGH"),
            ("count too high", crlf(["ABCD,5,2,2,4,4,A-000--,3,3"] + SMALL), "file ends before"),
            ("box wrong", crlf(["ABCD,4,2,2,4,5,A-000--,3,3"] + SMALL), "bounding box differs"),
            ("plus without follower", crlf(["ABCD,4,2,2,4,4,A+000--,3,3"] + SMALL), "'+' flag"),
            ("oceanic alone", crlf(["ABCD,4,2,2,4,4,A-000o-,3,3"] + SMALL), "without both kinds"),
            ("no CR LF", FIR.replace(b"\r\n", b"\n"), "does not end with CR LF"),
        ]
        for name, fir, want in cases:
            with self.subTest(name):
                self.check(fir=fir, want=want)

    def test_database_faults(self):
        cases = [
            ("slash in a name", b"Test Intl/", b"Test/Intl/", "fields, at most 6"),
            ("short position", b"+003.000000+003.000000/TST", b"+03.000000+003.000000/TST", "bad coordinates"),
            ("zone 101", b"1/Central European", b"101/Central European", "not in 1-100"),
            ("rule too short", b"-060100502030502", b"-06010050203050", "16 characters"),
            ("hour 24", b"-060100502030502", b"-060100524030502", "out of range"),
            ("FIR unknown", b"TST/ABCD/1", b"TST/WXYZ/1", "not a control position"),
            ("no FIR", b"TST/ABCD/1", b"TST//1", "no FIR/ARTCC code"),
            ("listed twice", b"TSP/ABCD/0", b"TSP/ABCD/1", "listed twice"),
            ("performance", b"2JL330003500", b"2JL33000350", "12-character"),
            ("IATA length", b"TST\\TS\\", b"TST\\TSX\\", "IATA code"),
            ("section order", b"[UIRs]", b"[UIRS]", "unknown section"),
            ("flag on a letter", b"Flagland/AC/11/", b"Flagland/AC/12/", "is no flag picture"),
            ("flag past the list", b"Flagland/AC/11/", b"Flagland/AC/113/", "is no flag picture"),
            ("flag not a number", b"Flagland/AC/11/", b"Flagland/AC/x/", "not numerical"),
        ]
        for name, old, new, want in cases:
            with self.subTest(name):
                self.assertIn(old, DAT)
                self.check(dat=DAT.replace(old, new, 1), want=want)

    def test_flag_table_faults(self):
        lines = FLAGS.decode("ascii").split("\n")
        first = next(i for i, line in enumerate(lines) if not line.startswith(";"))
        cases = [
            ("flag in a letter's place", first + 12, "zz", "image 12 is 'zz'"),
            ("not a code", first + 3, "abc", "image 3 is 'abc'"),
            ("no UIR mark", first + 112, "", "the UIR mark needs 113"),
        ]
        for name, line, code, want in cases:
            with self.subTest(name):
                changed = list(lines)
                changed[line] = code
                if not code:
                    changed = changed[:line]
                self.check(table="\n".join(changed).encode("ascii"), want=want)

    def test_world_map_faults(self):
        big = (1, [(0, 0)] + [(i % 10, 1 + i // 10000) for i in range(1, 8600)])
        cases = [
            ("no closing separator", world([LAND, LAKE], close=False), "does not end with a separator"),
            ("lake before land", world([LAKE, LAND]), "does not lie in any land"),
            ("polygon too long", world([big]), "the painter holds"),
            ("date line", world([(1, [(170, 0), (-170, 1), (-170, 0)])]), "crosses the date line"),
        ]
        for name, data, want in cases:
            with self.subTest(name):
                self.check(wmap=data, want=want)


def png(width, height, colour_type, rows, filters=None, extra=b""):
    """A PNG of 8-bit rows (bytes per row), each row filtered as given."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(bytes([(filters or [0] * height)[y]]) + rows[y] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
            + extra + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class FlagPictures(unittest.TestCase):
    def write(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def test_filters_and_colour_types_decode(self):
        # Two rows of (10, 20, 30) then (40, 50, 60): Sub, Up, Average and Paeth
        # each give the same pixels back.
        plain = [bytes([10, 20, 30, 40, 50, 60]), bytes([10, 20, 30, 40, 50, 60])]
        filtered = {
            1: [bytes([10, 20, 30, 30, 30, 30]), bytes([10, 20, 30, 30, 30, 30])],
            2: [bytes([10, 20, 30, 40, 50, 60]), bytes(6)],
            3: [bytes([10, 20, 30, 35, 40, 45]), bytes([5, 10, 15, 15, 15, 15])],
            4: [bytes([10, 20, 30, 30, 30, 30]), bytes(6)],
        }
        for kind, rows in filtered.items():
            with self.subTest(filter=kind):
                w, h, got = flags.read_png(self.write("f.png", png(2, 2, 2, rows, [kind, kind])))
                want = [[(10, 20, 30, 255), (40, 50, 60, 255)]] * 2
                self.assertEqual((w, h, got), (2, 2, want), plain)
        palette = struct.pack(">I", 6) + b"PLTE" + bytes([1, 2, 3, 4, 5, 6])
        palette += struct.pack(">I", zlib.crc32(b"PLTE" + bytes([1, 2, 3, 4, 5, 6])))
        _, _, got = flags.read_png(self.write("p.png", png(2, 1, 3, [bytes([1, 0])], extra=palette)))
        self.assertEqual(got, [[(4, 5, 6, 255), (1, 2, 3, 255)]])

    def test_unusable_files_are_refused(self):
        cases = [
            ("not a PNG", b"GIF89a" + bytes(40)),
            ("cut short", png(4, 4, 2, [bytes(12)] * 4)[:-40] + png(1, 1, 2, [bytes(3)])[-12:]),
            ("too large", png(100, 1, 2, [bytes(300)])),
        ]
        for name, data in cases:
            with self.subTest(name):
                with self.assertRaises((ValueError, zlib.error)):
                    flags.read_png(self.write("bad.png", data))

    def test_odd_sizes_fit_the_cell(self):
        red, clear = (200, 0, 0, 255), (0, 0, 0, 0)
        # 9 x 11 with a transparent first column: centred, the clear pixels masked.
        narrow = [[clear] + [red] * 8 for _ in range(11)]
        cell = flags.fit_cell(9, 11, narrow)
        self.assertEqual([cell[5][x] for x in (2, 3, 4, 11, 12)],
                         [flags.MASK, flags.MASK, (200, 0, 0), (200, 0, 0), flags.MASK])
        # 16 x 12: one row goes, the top and bottom rows stay.
        tall = [[(y, 0, 0, 255)] * 16 for y in range(12)]
        rows = [r[0] for r in flags.fit_cell(16, 12, tall)]
        self.assertEqual(len(rows), 11)
        self.assertEqual((rows[0], rows[-1]), ((0, 0, 0), (11, 0, 0)))
        # The mask colour itself stays visible.
        self.assertEqual(flags.fit_cell(1, 1, [[(255, 0, 255, 255)]])[5][7], (254, 0, 254))

    def test_strip_puts_image_n_at_16n(self):
        self.write("aa.png", png(16, 11, 2, [bytes([0, 0, 255] * 16)] * 11))
        table = flags.image_numbers(["AA"])[1]
        data = flags.strip(table, self.folder)
        width, height = struct.unpack("<ii", data[18:26])
        bits, = struct.unpack("<H", data[28:30])
        self.assertEqual((width, height, bits), (16 * 113, 11, 24))
        stride = (width * 3 + 3) & ~3
        self.assertEqual(len(data), 54 + stride * 11)
        self.assertEqual(data[54:57], bytes([255, 0, 0]))              # image 0: blue, as BGR
        self.assertEqual(data[54 + 48:57 + 48], bytes([255, 0, 255]))   # image 1: drawn by the program


class FlagNumbers(unittest.TestCase):
    def test_numbers_skip_the_drawn_pictures(self):
        codes = ["%c%c" % (65 + i // 26, 65 + i % 26) for i in range(120)]
        numbers, table = flags.image_numbers(codes + ["AA"])
        self.assertEqual([numbers[codes[i]] for i in (0, 11, 12, 85, 86)], [0, 11, 38, 111, 113])
        self.assertEqual([table[i] for i in (12, 37, 112)], ["-"] * 3)
        self.assertEqual(len(table), 120 + 27)  # "AA" once

    def test_country_names_find_their_codes(self):
        names = {"greece": "GR", "united kingdom": "GB"}
        cases = [("Greece", None, "GR"), ("USA", "PW", "US"), ("Serbia-Montenegro", "RS", "CS"),
                 ("Fiji-Tonga", "FJ", None), ("Newland", "NL", "NL"), ("Nowhere", None, None)]
        for name, prefix_iso, want in cases:
            with self.subTest(name):
                self.assertEqual(flags.country_iso(name, names, prefix_iso), want)


if __name__ == "__main__":
    unittest.main()
