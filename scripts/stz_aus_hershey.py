#!/usr/bin/env python3
"""Builds the stroke font STANDARD.STZ from the Hershey simplex Roman font.

Every printable character of Windows-1252 gets a glyph: ASCII from the
Hershey data, the accented letters and the other signs composed from it.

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
import unicodedata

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


def mark(kind, c, y):
    """The strokes of an accent centred on x = c whose foot is at height y."""
    if kind == "acute":
        return [[(c - 1, y), (c + 2, y - 4)]]
    if kind == "grave":
        return [[(c + 1, y), (c - 2, y - 4)]]
    if kind == "circumflex":
        return [[(c - 3, y), (c, y - 3), (c + 3, y)]]
    if kind == "caron":
        return [[(c - 3, y - 3), (c, y), (c + 3, y - 3)]]
    if kind == "tilde":
        y -= 1
        return [[(c - 5, y + 1), (c - 4, y), (c - 2, y - 1), (c, y), (c + 2, y + 1), (c + 4, y), (c + 5, y - 1)]]
    if kind == "umlaut":
        y -= 1
        return [dot(c - 4, y), dot(c + 4, y)]
    if kind == "ring":
        return [[(c + 2 * math.cos(2 * math.pi * k / 8), y - 2 + 2 * math.sin(2 * math.pi * k / 8))
                 for k in range(9)]]
    if kind == "macron":
        return [[(c - 4, y - 1), (c + 4, y - 1)]]
    raise ValueError(kind)


def accented(base, cap, kind):
    """The letter with an accent above it: capitals above the capital height,
    small letters above the small letters' top."""
    g = base.copy()
    return g.add(*mark(kind, centre(g), CAP - 2 if cap else XTOP - 3))


def with_umlaut(base, cap):
    return accented(base, cap, "umlaut")


def with_acute(base, cap):
    return accented(base, cap, "acute")


def with_tilde(base, cap):
    return accented(base, cap, "tilde")


def with_cedilla(base):
    g = base.copy()
    c = centre(g)
    return g.add([(c, BASE), (c, BASE + 2), (c + 2, BASE + 3), (c + 2, BASE + 5), (c, BASE + 6), (c - 2, BASE + 6)])


def slashed(base, cap):
    g = base.copy()
    xs = [x for s in g.strokes for x, _ in s]
    top = CAP - 1 if cap else XTOP - 1
    return g.add([(max(xs) + 1, top), (min(xs) - 1, BASE + 1)])


def barred(base, y, x1, x2):
    return base.copy().add([(x1, y), (x2, y)])


def moved(g, dx=0, dy=0):
    return Glyph(g.left + dx, g.right + dx, [[(x + dx, y + dy) for x, y in s] for s in g.strokes])


def scaled(g, f, anchor, to):
    """Scaled by f about x = 0 and y = anchor, which moves to y = to."""
    strokes = [[(x * f, to + (y - anchor) * f) for x, y in s] for s in g.strokes]
    return Glyph(math.floor(g.left * f), math.ceil(g.right * f), strokes)


def joined(*parts, overlap=0):
    """Glyphs side by side, each starting where the one before ends (less
    the overlap in Hershey units)."""
    out = Glyph(parts[0].left, parts[0].right, parts[0].strokes)
    for p in parts[1:]:
        q = moved(p, out.right - p.left - overlap)
        out = Glyph(out.left, q.right, out.strokes + q.strokes)
    return out


def mark_alone(kind, width=10):
    return Glyph(-width // 2, width // 2, mark(kind, 0, CAP - 2 if kind != "cedilla" else BASE))


def circled(inner):
    """A small letter in a circle, for the copyright and registered signs."""
    r, cy = 10, (CAP + BASE) / 2
    ring = [(r * math.cos(2 * math.pi * k / 24), cy + r * math.sin(2 * math.pi * k / 24)) for k in range(25)]
    small = scaled(inner, 0.5, (CAP + BASE) / 2, cy)
    return Glyph(-13, 13, [ring] + small.strokes)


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
    extra.update(latin1(r))
    extra.update(windows(r, font))
    for ch, g in extra.items():
        font[ch.encode("cp1252")[0]] = g
    return font


def latin1(r):
    """The letters and signs of 0xA0..0xFF not built above."""
    O, a, e, o = r("O"), r("a"), r("e"), r("o")
    i = without_dot(r("i"))
    g = {}
    for kind, caps, smalls in (("grave", "ÀÈÌÒÙ", "àèìòù"), ("acute", "ÝÁÉÍÓÚ", "ýáéíóú"),
                               ("circumflex", "ÂÊÎÔÛ", "âêîôû"), ("tilde", "ÃÕ", "ãõ"),
                               ("umlaut", "ËÏ", "ëïÿ"), ("ring", "Å", "å")):
        for ch in caps:
            g[ch] = accented(r(unicodedata.normalize("NFD", ch)[0]), True, kind)
        for ch in smalls:
            base = unicodedata.normalize("NFD", ch)[0]
            g[ch] = accented(i if base == "i" else r(base), False, kind)
    g["Ç"] = with_cedilla(r("C"))
    g["ç"] = with_cedilla(r("c"))
    g["Ø"] = slashed(O, True)
    g["ø"] = slashed(o, False)
    g["Æ"] = Glyph(-10, 14, [[(-8, 9), (3, -12), (12, -12)], [(3, -12), (3, 9), (12, 9)], [(3, -2), (10, -2)],
                             [(-4, 1), (3, 1)]])
    g["æ"] = joined(a, e, overlap=6)
    g["Ð"] = barred(r("D"), -1.5, -10, -2)
    eth = o.copy().add([(6, 1), (6, -6), (4, -10), (1, -12)], [(-1, -12), (5, -8)])
    g["ð"] = eth
    P = r("P")
    g["Þ"] = Glyph(P.left, P.right, [[(-7, -12), (-7, 9)]] + [[(x, y + 4) for x, y in st] for st in P.strokes[1:]])
    pp = r("p")
    g["þ"] = Glyph(pp.left, pp.right, [[(-6, CAP), (-6, DESC)]] + pp.strokes[1:])
    g["×"] = Glyph(-9, 9, [[(-5, -5), (5, 5)], [(5, -5), (-5, 5)]])
    g["÷"] = Glyph(-13, 13, [[(-9, 0), (9, 0)], dot(0, -5), dot(0, 5)])
    g["±"] = Glyph(-13, 13, [[(0, -10), (0, 4)], [(-9, -3), (9, -3)], [(-9, 9), (9, 9)]])
    g["\u00a0"] = r(" ")
    g["\u00ad"] = r("-")
    g["¢"] = r("c").copy().add([(0, XTOP - 3), (0, BASE + 3)])
    g["£"] = Glyph(-10, 10, [[(6, -9), (5, -11), (3, -12), (0, -12), (-2, -11), (-3, -9), (-3, 5), (-4, 7), (-7, 9),
                              (7, 9)], [(-7, -2), (3, -2)]])
    ring = [(4 * math.cos(2 * math.pi * k / 12), -2 + 4 * math.sin(2 * math.pi * k / 12)) for k in range(13)]
    g["¤"] = Glyph(-10, 10, [ring, [(-3, -5), (-6, -8)], [(3, -5), (6, -8)], [(-3, 1), (-6, 4)], [(3, 1), (6, 4)]])
    g["¥"] = barred(barred(r("Y"), 1, -5, 5), 4, -5, 5)
    g["¦"] = Glyph(-4, 4, [[(0, -16), (0, -2)], [(0, 2), (0, 16)]])
    small_s = scaled(r("s"), 0.7, XTOP, CAP)
    g["§"] = Glyph(-8, 8, small_s.strokes + moved(small_s, 0, 10).strokes)
    g["¨"] = mark_alone("umlaut")
    g["´"] = mark_alone("acute")
    g["¯"] = mark_alone("macron")
    g["¸"] = Glyph(-5, 5, with_cedilla(Glyph(-5, 5, [])).strokes)
    g["©"] = circled(r("C"))
    g["®"] = circled(r("R"))
    g["ª"] = scaled(a, 0.6, XTOP, CAP).add([(-4, -2), (4, -2)])
    g["º"] = scaled(o, 0.6, XTOP, CAP).add([(-4, -2), (4, -2)])
    g["¹"] = superscript(r("1"))
    left = [[(2, -2), (-2, 2), (2, 6)]]
    g["«"] = Glyph(-8, 8, [[(x - 3, y) for x, y in left[0]], [(x + 3, y) for x, y in left[0]]])
    g["»"] = Glyph(-8, 8, [[(-x - 3, y) for x, y in left[0]], [(-x + 3, y) for x, y in left[0]]])
    g["¬"] = Glyph(-13, 13, [[(-9, -1), (9, -1), (9, 4)]])
    g["¶"] = Glyph(-7, 10, [[(2, -12), (2, 9)], [(6, -12), (6, 9)],
                            [(7, -12), (-1, -12), (-3, -11), (-4, -9), (-4, -6), (-3, -4), (-1, -3), (2, -3)]])
    for ch, top, bottom in (("¼", "1", "4"), ("½", "1", "2"), ("¾", "3", "4")):
        upper = moved(superscript(r(top)), -6)
        lower = moved(scaled(r(bottom), 0.6, BASE, BASE), 7)
        g[ch] = Glyph(-13, 13, upper.strokes + [[(6, CAP), (-6, BASE)]] + lower.strokes)
    return g


def windows(r, font):
    """The printable characters 0x80..0x9F of Windows-1252."""
    comma, apos, period = r(","), r("'"), r(".")
    turned_apos = Glyph(apos.left, apos.right, [[(-x, -18 - y) for x, y in s] for s in apos.strokes])
    single = [[(2, -2), (-2, 2), (2, 6)]]
    g = {
        "€": r("C").copy().add([(-10, -5), (3, -5)], [(-10, -1), (3, -1)]),
        "‚": comma,
        "ƒ": moved(r("f"), 0, 6),
        "„": joined(comma, comma, overlap=3),
        "…": Glyph(-10, 10, [[(x + dx, y) for x, y in period.strokes[0]] for dx in (-6, 0, 6)]),
        "†": Glyph(-6, 6, [[(0, -12), (0, 9)], [(-4, -6), (4, -6)]]),
        "‡": Glyph(-6, 6, [[(0, -12), (0, 9)], [(-4, -6), (4, -6)], [(-4, 3), (4, 3)]]),
        "ˆ": mark_alone("circumflex"),
        "‰": Glyph(-12, 21, r("%").strokes + [[(x + 9, y) for x, y in r("%").strokes[2]]]),
        "Š": accented(r("S"), True, "caron"),
        "‹": Glyph(-6, 6, single),
        "Œ": joined(r("O"), r("E"), overlap=7),
        "Ž": accented(r("Z"), True, "caron"),
        "‘": turned_apos,
        "’": apos,
        "“": joined(turned_apos, turned_apos, overlap=4),
        "”": joined(apos, apos, overlap=4),
        "•": Glyph(-6, 6, [[(k * math.cos(2 * math.pi * j / 12), 2 + k * math.sin(2 * math.pi * j / 12))
                            for j in range(13)] for k in (1, 2, 3)]),
        "–": Glyph(-11, 11, [[(-9, 0), (9, 0)]]),
        "—": Glyph(-17, 17, [[(-16, 0), (16, 0)]]),
        "˜": mark_alone("tilde", 12),
        "™": joined(superscript(r("T")), superscript(r("M")), overlap=4),
        "š": accented(r("s"), False, "caron"),
        "›": Glyph(-6, 6, [[(-x, y) for x, y in single[0]]]),
        "œ": joined(r("o"), r("e"), overlap=6),
        "ž": accented(r("z"), False, "caron"),
        "Ÿ": accented(r("Y"), True, "umlaut"),
    }
    return g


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
