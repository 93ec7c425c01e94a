#!/usr/bin/env python3
"""Builds the stroke font STANDARD.STZ from the Hershey simplex Roman font.

Run by hand when the glyphs change; the generated file is committed under
resources/. Needs futural.jhf of Debian's hershey-fonts-data:

    scripts/stz_aus_hershey.py [hershey folder] [output file]

The Hershey Fonts were originally created by Dr. A. V. Hershey while working
at the U. S. National Bureau of Standards. The format of the font data read
here was originally created by James Hurt, Cognition, Inc., 900 Technology
Park Drive, Billerica, MA 01821.

STZ layout (little-endian int16): magic 12, 7, 83; sperrung, unterlaenge,
mittellaenge, oberlaenge; then for every code 1..255 (Windows-1252) the stroke
count n, the advance width and n strokes x1, y1, x2, y2. y = 0 is the lowest
descender; the reader moves it to the baseline.
"""
import math
import os
import struct
import sys

SCALE = 2          # font units per Hershey unit: room for the small glyphs
BASE = 9           # Hershey y of the baseline (Hershey y points down)
CAP = -12          # capital and ascender top
XTOP = -5          # top of the small letters
DESC = 16          # lowest descender
UNTERLAENGE = (DESC - BASE) * SCALE
MITTELLAENGE = (BASE - XTOP) * SCALE
OBERLAENGE = (XTOP - CAP) * SCALE


def read_jhf(path):
    """Glyphs of a .jhf file in file order: (left, right, strokes), strokes as
    lists of Hershey points. Long records continue on the next lines."""
    glyphs = []
    buf = ""
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line.strip():
                continue
            buf += line
            n = int(buf[5:8])
            if len(buf) < 8 + 2 * n:
                continue
            body = buf[8:8 + 2 * n]
            buf = ""
            left, right = ord(body[0]) - 82, ord(body[1]) - 82
            strokes, cur = [], []
            for i in range(2, len(body), 2):
                pair = body[i:i + 2]
                if pair == " R":
                    if cur:
                        strokes.append(cur)
                    cur = []
                else:
                    cur.append((ord(pair[0]) - 82, ord(pair[1]) - 82))
            if cur:
                strokes.append(cur)
            glyphs.append((left, right, strokes))
    return glyphs


class Glyph:
    """A glyph in Hershey coordinates (x about the glyph's centre, y down)."""

    def __init__(self, left, right, strokes=()):
        self.left, self.right = left, right
        self.strokes = [list(s) for s in strokes]

    def copy(self):
        return Glyph(self.left, self.right, self.strokes)

    def add(self, *polylines):
        for p in polylines:
            self.strokes.append(list(p))
        return self


def dot(cx, cy):
    """The small diamond the simplex font uses for the dot of i and the full stop."""
    return [(cx - 1, cy), (cx, cy + 1), (cx + 1, cy), (cx, cy - 1), (cx - 1, cy)]


def centre(g):
    xs = [x for s in g.strokes for x, _ in s]
    return (min(xs) + max(xs)) / 2 if xs else 0


def with_umlaut(base, cap):
    g = base.copy()
    c = centre(g)
    y = CAP - 3 if cap else XTOP - 4
    return g.add(dot(c - 4, y), dot(c + 4, y))


def with_acute(base, cap):
    g = base.copy()
    c = centre(g)
    y = CAP - 2 if cap else XTOP - 3
    return g.add([(c - 1, y), (c + 2, y - 4)])


def with_tilde(base, cap):
    g = base.copy()
    c = centre(g)
    y = CAP - 3 if cap else XTOP - 4
    return g.add([(c - 5, y + 1), (c - 4, y), (c - 2, y - 1), (c, y), (c + 2, y + 1), (c + 4, y), (c + 5, y - 1)])


def without_dot(g):
    """i without its dot: the dot is the only stroke above the small letters."""
    keep = [s for s in g.strokes if max(y for _, y in s) > XTOP]
    return Glyph(g.left, g.right, keep)


def turned(g):
    """Turned by 180 degrees for the Spanish opening marks, so that they hang
    from the small letters' top down into the descender."""
    pivot_y = (CAP + BASE) / 2
    shift = DESC - BASE
    strokes = [[(-x, 2 * pivot_y - y + shift) for x, y in s] for s in g.strokes]
    return Glyph(-g.right, -g.left, strokes)


def superscript(g):
    """A digit at 0.6 of its size, its top on the capital height."""
    f = 0.6
    strokes = [[(round(x * f * SCALE) / SCALE, CAP + round((y - CAP) * f * SCALE) / SCALE) for x, y in s]
               for s in g.strokes]
    return Glyph(-7, 7, strokes)


def degree():
    r, cy = 3, CAP + 3
    ring = [(r * math.cos(2 * math.pi * k / 12), cy + r * math.sin(2 * math.pi * k / 12)) for k in range(13)]
    return Glyph(-7, 7, [ring])


def middle_dot():
    return Glyph(-4, 4, [dot(0, (BASE + XTOP) // 2)])


def sharp_s():
    """Ascends to the capital height like b, closes near the baseline."""
    stroke = [(-6, BASE), (-6, -6), (-5, -9), (-3, -11), (-1, -12), (1, -12), (3, -11), (4, -9), (4, -7),
              (3, -5), (1, -4), (-1, -4), (2, -3), (4, -2), (5, 0), (5, 4), (4, 7), (2, 9), (0, 9), (-2, 8)]
    return Glyph(-10, 9, [stroke])


def overbar():
    """Code 64 types without advancing: a bar over the character that follows."""
    return Glyph(0, 0, [[(2, CAP - 3), (17, CAP - 3)]])


def build(folder):
    roman = read_jhf(os.path.join(folder, "futural.jhf"))
    if len(roman) < 95:
        sys.exit("unexpected glyph count in the Hershey files")

    def r(ch):
        left, right, strokes = roman[ord(ch) - 32]
        return Glyph(left, right, strokes)

    font = {}
    for code in range(32, 127):
        font[code] = r(chr(code))
    font[64] = overbar()

    u = r("u")
    stem = min(x for s in u.strokes for x, _ in s)
    mu = u.copy().add([(stem, XTOP), (stem, DESC)])
    extra = {
        "Ä": with_umlaut(r("A"), True), "Ö": with_umlaut(r("O"), True), "Ü": with_umlaut(r("U"), True),
        "ä": with_umlaut(r("a"), False), "ö": with_umlaut(r("o"), False), "ü": with_umlaut(r("u"), False),
        "ß": sharp_s(), "°": degree(), "²": superscript(r("2")), "³": superscript(r("3")),
        "·": middle_dot(), "µ": mu,
        # The Spanish translation's letters.
        "Á": with_acute(r("A"), True), "É": with_acute(r("E"), True), "Í": with_acute(r("I"), True),
        "Ó": with_acute(r("O"), True), "Ú": with_acute(r("U"), True), "Ñ": with_tilde(r("N"), True),
        "á": with_acute(r("a"), False), "é": with_acute(r("e"), False), "í": with_acute(without_dot(r("i")), False),
        "ó": with_acute(r("o"), False), "ú": with_acute(r("u"), False), "ñ": with_tilde(r("n"), False),
        "¿": turned(r("?")), "¡": turned(r("!")),
    }
    for ch, g in extra.items():
        font[ch.encode("cp1252")[0]] = g
    return font


def glyph_record(g):
    segs = []
    for s in g.strokes:
        pts = [(round((x - g.left) * SCALE), round((DESC - y) * SCALE)) for x, y in s]
        for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
            if (x1, y1) != (x2, y2):
                segs.append((x1, y1, x2, y2))
    width = round((g.right - g.left) * SCALE)
    out = struct.pack("<hh", len(segs), width)
    for seg in segs:
        out += struct.pack("<hhhh", *seg)
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/hershey-fonts"
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.normpath(os.path.join(here, "..", "resources", "STANDARD.STZ"))
    font = build(folder)
    data = struct.pack("<7h", 12, 7, 83, 0, UNTERLAENGE, MITTELLAENGE, OBERLAENGE)
    for code in range(1, 256):
        data += glyph_record(font[code]) if code in font else struct.pack("<hh", 0, 0)
    tmp = target + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, target)
    print(f"{target}: {len(font)} glyphs, {len(data)} bytes")


if __name__ == "__main__":
    main()
