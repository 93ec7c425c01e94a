#!/usr/bin/env python3
"""Draws the three pictures of the wind dialog as PNG files:

    WINDZONEN.png       the wind zones with their basic velocity pressures
    WANDBEREICHE.png    the wall areas A to D in plan
    WANDEINBINDUNG.png  wall, plinth and pile head in elevation

Run by hand when a picture changes; the files are committed under resources/.
Python standard library only. Labels are drawn with the program's own stroke
font resources/STANDARD.STZ; everything is drawn four times larger and
averaged down, which smooths the edges.

    scripts/windbilder.py [output folder]

The zone picture is a table, not a map: the zone of a place is taken from
the national annex, which a schematic outline could not show reliably.
"""
import math
import os
import struct
import sys
import zlib

S = 4  # subpixels per pixel

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.normpath(os.path.join(HERE, "..", "resources"))

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (150, 150, 150)
LIGHT = (225, 225, 225)
BLUE = (30, 80, 200)
ZONE_COLOURS = [(255, 246, 200), (255, 222, 150), (250, 182, 110), (236, 132, 92)]
AREA_COLOURS = [(236, 132, 92), (250, 182, 110), (255, 222, 150), (255, 246, 200)]
CONCRETE = (200, 200, 200)
SOIL = (205, 175, 125)
STEEL = (120, 140, 170)


class StrokeFont:
    """The STZ stroke font: magic 12, 7, 83; spacing, descender, x-height and
    ascender; then per Windows-1252 code 1..255 the stroke count, the advance
    and the strokes x1, y1, x2, y2 (little-endian int16, y = 0 at the lowest
    descender)."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        head = struct.unpack_from("<7h", data, 0)
        if head[:3] != (12, 7, 83):
            sys.exit(path + ": not a stroke font")
        self.descender = head[4]
        self.cap = head[5] + head[6]
        self.glyphs = {}
        pos = 14
        for code in range(1, 256):
            n, advance = struct.unpack_from("<hh", data, pos)
            pos += 4
            segs = [struct.unpack_from("<4h", data, pos + 8 * k) for k in range(n)]
            pos += 8 * n
            self.glyphs[code] = (advance, segs)

    def codes(self, text):
        return text.encode("cp1252")

    def width(self, text, size):
        f = size / self.cap
        return sum(self.glyphs.get(c, (0, []))[0] for c in self.codes(text)) * f


class Canvas:
    """An RGB picture drawn in supersampled pixels; coordinates are drawing
    units (floats, k output pixels each), y downwards."""

    def __init__(self, width, height, font, k=1.0):
        # k: output pixels per drawing unit, so a picture can be drawn smaller
        self.k = k
        self.w, self.h = round(width * k), round(height * k)
        self.W, self.H = self.w * S, self.h * S
        self.px = bytearray(WHITE * (self.W * self.H))
        self.font = font

    # -- filling --------------------------------------------------------------

    def _span(self, row, x0, x1, colour):
        a = max(0, int(math.ceil(x0 - 0.5)))
        b = min(self.W, int(math.floor(x1 - 0.5)) + 1)
        if b > a:
            self.px[(row * self.W + a) * 3:(row * self.W + b) * 3] = bytes(colour) * (b - a)

    def polygon(self, points, colour):
        """Fills a polygon (even-odd) given in output pixels."""
        f = S * self.k
        pts = [(x * f, y * f) for x, y in points]
        ys = [p[1] for p in pts]
        top = max(0, int(math.floor(min(ys))))
        bottom = min(self.H - 1, int(math.ceil(max(ys))))
        n = len(pts)
        for row in range(top, bottom + 1):
            yc = row + 0.5
            xs = []
            for i in range(n):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                self._span(row, xs[k], xs[k + 1], colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)

    def disc(self, cx, cy, r, colour):
        k = 16
        self.polygon([(cx + r * math.cos(2 * math.pi * i / k), cy + r * math.sin(2 * math.pi * i / k))
                      for i in range(k)], colour)

    # -- lines ----------------------------------------------------------------

    def line(self, x0, y0, x1, y1, width=1.0, colour=BLACK, caps=True):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        if length == 0:
            self.disc(x0, y0, width / 2, colour)
            return
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)
        if caps:
            self.disc(x0, y0, width / 2, colour)
            self.disc(x1, y1, width / 2, colour)

    def frame(self, x0, y0, x1, y1, width=1.0, colour=BLACK):
        for a, b in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))):
            self.line(a[0], a[1], b[0], b[1], width, colour)

    def dashed(self, x0, y0, x1, y1, dash=5.0, gap=3.0, width=1.0, colour=BLACK):
        length = math.hypot(x1 - x0, y1 - y0)
        ux, uy = (x1 - x0) / length, (y1 - y0) / length
        s = 0.0
        while s < length:
            e = min(length, s + dash)
            self.line(x0 + ux * s, y0 + uy * s, x0 + ux * e, y0 + uy * e, width, colour, caps=False)
            s = e + gap

    def arrow(self, x0, y0, x1, y1, width=1.5, colour=BLACK, head=7.0):
        """A line from (x0, y0) with a filled head at (x1, y1)."""
        length = math.hypot(x1 - x0, y1 - y0)
        ux, uy = (x1 - x0) / length, (y1 - y0) / length
        bx, by = x1 - ux * head, y1 - uy * head
        self.line(x0, y0, bx, by, width, colour)
        self.polygon([(x1, y1), (bx - uy * head * 0.45, by + ux * head * 0.45),
                      (bx + uy * head * 0.45, by - ux * head * 0.45)], colour)

    def tick(self, x, y, colour=BLACK):
        """The oblique stroke of a dimension line."""
        self.line(x - 3, y + 3, x + 3, y - 3, 1.2, colour)

    def hatch(self, x0, y0, x1, y1, step=6.0, colour=BLACK, width=0.8):
        """Oblique hatching clipped to a rectangle."""
        k = x0 - (y1 - y0)
        while k < x1:
            ax, ay = k, y1
            bx, by = k + (y1 - y0), y0
            if ax < x0:
                ay -= x0 - ax
                ax = x0
            if bx > x1:
                by += bx - x1
                bx = x1
            if ax < bx:
                self.line(ax, ay, bx, by, width, colour, caps=False)
            k += step

    # -- text -----------------------------------------------------------------

    def text(self, x, y, text, size=9.0, colour=BLACK, align="l", width=None):
        """Writes text with its baseline at y; size is the capital height."""
        f = size / self.font.cap
        if align == "c":
            x -= self.font.width(text, size) / 2
        elif align == "r":
            x -= self.font.width(text, size)
        w = width if width is not None else max(0.9, size / 8.0)
        for c in self.font.codes(text):
            advance, segs = self.font.glyphs.get(c, (0, []))
            for x1, y1, x2, y2 in segs:
                self.line(x + x1 * f, y - (y1 - self.font.descender) * f,
                          x + x2 * f, y - (y2 - self.font.descender) * f, w, colour)
            x += advance * f
        return x

    def subscripted(self, x, y, base, sub, size=9.0, colour=BLACK, after=""):
        """base with sub as an index, then after; returns the end."""
        x = self.text(x, y, base, size, colour)
        x = self.text(x, y + size * 0.35, sub, size * 0.7, colour)
        return self.text(x, y, after, size, colour)

    # -- output ---------------------------------------------------------------

    def png(self, path):
        rows = bytearray()
        area = S * S
        for oy in range(self.h):
            rows.append(0)
            base_rows = [(oy * S + k) * self.W * 3 for k in range(S)]
            for ox in range(self.w):
                r = g = b = 0
                for base in base_rows:
                    p = base + ox * S * 3
                    seg = self.px[p:p + S * 3]
                    r += sum(seg[0::3])
                    g += sum(seg[1::3])
                    b += sum(seg[2::3])
                rows += bytes(((r + area // 2) // area, (g + area // 2) // area, (b + area // 2) // area))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        data = b"\x89PNG\r\n\x1a\n"
        data += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
        data += chunk(b"IEND", b"")
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)


def dimension(c, x0, x1, y, label, size=8.0, above=True):
    """A horizontal dimension line from x0 to x1 with its label."""
    c.line(x0, y, x1, y, 0.9)
    c.tick(x0, y)
    c.tick(x1, y)
    c.text((x0 + x1) / 2, y - 4 if above else y + size + 5, label, size, align="c")


def vdimension(c, x, y0, y1, label, size=8.0, sub=None):
    """A vertical dimension line from y0 to y1, labelled to its right."""
    c.line(x, y0, x, y1, 0.9)
    c.tick(x, y0)
    c.tick(x, y1)
    ym = (y0 + y1) / 2 + size / 2
    if sub:
        c.subscripted(x + 5, ym, label, sub, size)
    else:
        c.text(x + 5, ym, label, size)


def windzonen(font):
    c = Canvas(320, 190, font, 0.8)
    c.text(160, 20, "Windzonen nach DIN EN 1991-1-4/NA", 9.5, align="c")
    x0, x1, x2 = 30, 150, 290
    top, row = 34, 26
    c.rect(x0, top, x2, top + row, LIGHT)
    c.text((x0 + x1) / 2, top + 18, "Windzone", 9, align="c")
    label_w = font.width("q", 9) + font.width("b,0", 6.3) + font.width(" [kN/m²]", 9)
    c.subscripted((x1 + x2) / 2 - label_w / 2, top + 18, "q", "b,0", 9, after=" [kN/m²]")
    for i, (q, colour) in enumerate(zip(("0.32", "0.39", "0.47", "0.56"), ZONE_COLOURS)):
        y = top + row * (i + 1)
        c.rect(x0, y, x1, y + row, colour)
        c.text((x0 + x1) / 2, y + 18, str(i + 1), 10, align="c")
        c.text((x1 + x2) / 2, y + 18, q, 10, align="c")
    bottom = top + row * 5
    for k in range(6):
        c.line(x0, top + row * k, x2, top + row * k, 1.0)
    for x in (x0, x1, x2):
        c.line(x, top, x, bottom, 1.0)
    c.text(160, bottom + 20, "Zone des Standorts: NA Bild NA.A.1", 8, align="c")
    return c


def wandbereiche(font):
    c = Canvas(340, 200, font, 0.8)
    c.text(170, 18, "Wandbereiche (Draufsicht)", 9.5, align="c")
    x0, xe = 30, 320
    xa, xb, xc = 52, 122, 204  # 0.3 h, 2 h, 4 h from the free end (not to scale)
    band_top, band_bottom = 68, 112
    wall_top, wall_bottom = 86, 94
    for (a, b), colour in zip(((x0, xa), (xa, xb), (xb, xc), (xc, xe)), AREA_COLOURS):
        c.rect(a, band_top, b, band_bottom, colour)
    for x in (xa, xb, xc):
        c.dashed(x, band_top, x, band_bottom, 4, 3, 0.9, GREY)
    c.rect(x0, wall_top, xe, wall_bottom, GREY)
    c.frame(x0, wall_top, xe, wall_bottom, 1.0)
    # The wall runs on beyond D: a break mark at its right end.
    c.line(xe - 4, wall_top - 5, xe + 4, wall_bottom + 5, 1.0)
    for letter, a, b in (("A", x0, xa), ("B", xa, xb), ("C", xb, xc), ("D", xc, xe)):
        c.text((a + b) / 2, band_top + 14, letter, 10, align="c")
    c.text(x0 - 6, wall_bottom + 30, "freies Ende", 8, align="l")
    c.arrow(x0, wall_bottom + 19, x0, wall_bottom + 2, 1.0, head=5)
    for x in (75, 155, 235):
        c.arrow(x, 32, x, band_top - 3, 1.6, BLUE)
    c.text(243, 50, "Wind", 8.5, BLUE)
    y = 150
    c.line(x0, y, xc, y, 0.9)
    for x in (x0, xa, xb, xc):
        c.tick(x, y)
        c.line(x, y - 5, x, y + 5, 0.6, GREY)
    c.text(xa + 2, y + 16, "0.3 · h", 8, align="c")
    c.text(xb, y + 16, "2 · h", 8, align="c")
    c.text(xc, y + 16, "4 · h", 8, align="c")
    c.text(x0, 192, "h = Wandhöhe, gemessen vom freien Ende", 8)
    return c


def wandeinbindung(font):
    c = Canvas(300, 330, font)
    c.text(150, 18, "Wandeinbindung", 9.5, align="c")
    wall_x0, wall_x1 = 118, 136
    plinth_x0, plinth_x1 = 112, 142
    pile_x0, pile_x1 = 102, 152
    y_wall_top, y_plinth_top, y_pile_top, y_plinth_bottom = 38, 170, 212, 234
    # Soil against the plinth on the left, up to its top; open ground on the right.
    c.rect(10, y_plinth_top, plinth_x0, 330, SOIL)
    c.rect(plinth_x1, y_plinth_bottom, 190, 330, SOIL)
    c.line(10, y_plinth_top, plinth_x0, y_plinth_top, 1.2)
    c.line(plinth_x1, y_plinth_bottom, 190, y_plinth_bottom, 1.2)
    c.hatch(10, y_plinth_top, plinth_x0, y_plinth_top + 10, 6, BLACK, 0.7)
    c.hatch(plinth_x1, y_plinth_bottom, 190, y_plinth_bottom + 10, 6, BLACK, 0.7)
    # The pile runs on below the picture.
    c.rect(pile_x0, y_pile_top, pile_x1, 331, CONCRETE)
    c.line(pile_x0, y_pile_top, pile_x0, 331, 1.2)
    c.line(pile_x1, y_pile_top, pile_x1, 331, 1.2)
    c.line(pile_x0, y_pile_top, pile_x1, y_pile_top, 1.2)
    # Plinth and wall in front of the pile head.
    c.rect(plinth_x0, y_plinth_top, plinth_x1, y_plinth_bottom, (170, 170, 170))
    c.frame(plinth_x0, y_plinth_top, plinth_x1, y_plinth_bottom, 1.2)
    c.dashed(plinth_x0, y_pile_top, plinth_x1, y_pile_top, 3, 2, 1.0)
    c.rect(wall_x0, y_wall_top, wall_x1, y_plinth_top, STEEL)
    c.frame(wall_x0, y_wall_top, wall_x1, y_plinth_top, 1.2)

    # Names on the left.
    c.text(wall_x0 - 10, 104, "Wand", 8.5, align="r")
    c.text(14, y_plinth_top - 10, "Sockel", 8.5)
    c.line(58, y_plinth_top - 8, plinth_x0 + 6, y_plinth_top + 10, 0.7)
    c.text(16, y_pile_top - 6, "OK Pfahl", 8)
    c.line(70, y_pile_top - 3, pile_x0, y_pile_top, 0.7)
    c.text(16, y_plinth_bottom + 16, "UK Wand", 8)
    c.line(70, y_plinth_bottom + 12, plinth_x0, y_plinth_bottom, 0.7)
    c.text(30, 296, "Pfahl", 8.5)
    c.line(62, 292, pile_x0 + 14, 280, 0.7)

    # Dimensions on the right.
    xd, xd2 = 212, 250
    c.dashed(wall_x1 + 3, y_wall_top, xd + 4, y_wall_top, 3, 3, 0.6, GREY)
    c.dashed(plinth_x1 + 3, y_plinth_top, xd + 4, y_plinth_top, 3, 3, 0.6, GREY)
    c.dashed(190, y_plinth_bottom, xd2 + 4, y_plinth_bottom, 3, 3, 0.6, GREY)
    c.dashed(pile_x1 + 3, y_pile_top, xd2 + 4, y_pile_top, 3, 3, 0.6, GREY)
    vdimension(c, xd, y_wall_top, y_plinth_top, "h", 9)
    vdimension(c, xd, y_plinth_top, y_plinth_bottom, "h", 9, sub="s")
    c.arrow(xd2, y_pile_top - 16, xd2, y_pile_top, 0.9, head=5)
    c.arrow(xd2, y_plinth_bottom + 16, xd2, y_plinth_bottom, 0.9, head=5)
    c.subscripted(xd2 + 5, (y_pile_top + y_plinth_bottom) / 2 + 4.5, "dh", "s", 9)
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else RESOURCES
    font = StrokeFont(os.path.join(RESOURCES, "STANDARD.STZ"))
    for name, make in (("WINDZONEN", windzonen), ("WANDBEREICHE", wandbereiche), ("WANDEINBINDUNG", wandeinbindung)):
        path = os.path.join(out, name + ".png")
        c = make(font)
        c.png(path)
        print(f"{path}: {c.w} x {c.h}")


if __name__ == "__main__":
    main()
