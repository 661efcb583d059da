"""Helpers shared by the reference data converters and the validator."""
import json
import math
import os
import unicodedata

TOOLS = os.path.dirname(os.path.abspath(__file__))
REFDATA = os.path.dirname(TOOLS)
SOURCES = os.path.join(REFDATA, "sources")


def source(*parts):
    return os.path.join(SOURCES, *parts)


def output(name):
    return os.path.join(REFDATA, name)


def load_json(*parts):
    with open(source(*parts), encoding="utf-8") as f:
        return json.load(f)


def write_bytes_if_changed(path, data):
    """Write the file whole through a temporary file; returns True when it changed."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


# Characters outside Windows-1252 that NFKD cannot reduce to something readable.
_SPECIAL = {
    "\u0131": "i", "\u0142": "l", "\u0141": "L", "\u0111": "d", "\u0110": "D",
    "\u00f8": "\u00f8", "\u2019": "'", "\u2018": "'", "\u02bb": "'", "\u02bc": "'",
    "\u2013": "-", "\u2014": "-", "\u0259": "e", "\u018f": "E", "\u00df": "\u00df",
}


# Cyrillic letters, transliterated (a few names in the sources have no Latin form).
_CYRILLIC = dict(zip(
    "абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
    ["a", "b", "v", "g", "d", "e", "e", "zh", "z", "i", "y", "k", "l", "m", "n", "o", "p",
     "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya"]))
_SPECIAL.update(_CYRILLIC)
_SPECIAL.update({k.upper(): v.capitalize() for k, v in _CYRILLIC.items()})


def to_cp1252(text, forbidden=""):
    """Clean a name so that it is Windows-1252 and holds none of the forbidden
    separator characters (each replaced by '-'). Letters outside the code page
    lose their accents; anything else unknown becomes '?'."""
    out = []
    for ch in text:
        if ch in forbidden:
            out.append("-")
            continue
        if ord(ch) < 32 or ord(ch) == 127:
            out.append(" ")
            continue
        try:
            ch.encode("cp1252")
            out.append(ch)
            continue
        except UnicodeEncodeError:
            pass
        if ch in _SPECIAL:
            out.append(_SPECIAL[ch])
            continue
        base = "".join(c for c in unicodedata.normalize("NFKD", ch)
                       if not unicodedata.combining(c))
        try:
            base.encode("cp1252")
            out.append(base if base else "?")
        except UnicodeEncodeError:
            out.append("?")
    return " ".join("".join(out).split())


def fmt_deg(value):
    """Decimal degrees with at most six decimals, no trailing zeros."""
    text = "%.6f" % value
    text = text.rstrip("0").rstrip(".")
    if text in ("-0", ""):
        text = "0"
    return text


def ring_area(points):
    """Signed area (shoelace) of a ring of (x, y) pairs."""
    s = 0.0
    n = len(points)
    for i in range(n):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % n]
        s += x1 * y2 - x2 * y1
    return s / 2.0


def _perp_dist(p, a, b):
    (x, y), (x1, y1), (x2, y2) = p, a, b
    dx, dy = x2 - x1, y2 - y1
    if dx == 0 and dy == 0:
        return math.hypot(x - x1, y - y1)
    t = ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(x - (x1 + t * dx), y - (y1 + t * dy))


def douglas_peucker(points, tol):
    """Simplify an open polyline; keeps both ends. Iterative, deterministic."""
    n = len(points)
    if n < 3 or tol <= 0:
        return list(points)
    keep = [False] * n
    keep[0] = keep[-1] = True
    stack = [(0, n - 1)]
    while stack:
        s, e = stack.pop()
        best, idx = -1.0, -1
        for i in range(s + 1, e):
            d = _perp_dist(points[i], points[s], points[e])
            if d > best:
                best, idx = d, i
        if idx >= 0 and best > tol:
            keep[idx] = True
            stack.append((s, idx))
            stack.append((idx, e))
    return [p for p, k in zip(points, keep) if k]


def simplify_ring(ring, tol):
    """Simplify a ring given without its closing point. The ring is cut at its
    first point and at the point farthest from it, so both halves are simplified
    as open lines."""
    n = len(ring)
    if n < 4 or tol <= 0:
        return list(ring)
    far = max(range(n), key=lambda i: (math.hypot(ring[i][0] - ring[0][0], ring[i][1] - ring[0][1]), -i))
    if far == 0:
        return list(ring)
    a = douglas_peucker(ring[:far + 1], tol)
    b = douglas_peucker(ring[far:] + [ring[0]], tol)
    return a[:-1] + b[:-1]


def simplify_to_limit(ring, limit):
    """Smallest tolerance (from a fixed ladder) that brings the ring to at most
    `limit` points."""
    if len(ring) <= limit:
        return list(ring)
    tol = 0.0005
    while True:
        out = simplify_ring(ring, tol)
        if len(out) <= limit:
            return out
        tol *= 1.5


def point_in_polygon(points, x, y):
    """Even-odd test on integer (x, y) vertex pairs, as the program does it."""
    inside = False
    n = len(points)
    j = n - 1
    for i in range(n):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi <= y < yj) or (yj <= y < yi):
            if x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
        j = i
    return inside


def round_half_even(v):
    return int(round(v))  # Python's round() is half to even
