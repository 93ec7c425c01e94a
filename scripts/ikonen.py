#!/usr/bin/env python3
"""Draws the tool-bar pictures: resources/SMIKON*.png, 26 x 26 pixels, and
their forms for screens of twice the pixel density, SMIKON*@2x.png (52 x 52).

Every picture is drawn with simple shapes on a four-times finer grid, reduced
to 26 x 26 or 52 x 52 (smooth edges), and framed as a raised button. The
disabled pictures are the greyed, embossed form of their normal picture.

Usage: scripts/ikonen.py [output folder]   (default: resources/ beside scripts/)
"""
import math
import os
import struct
import sys
import zlib

GROESSE = 26
FEIN = 4  # sub-pixels per pixel and direction
N = GROESSE * FEIN

FLAECHE = (192, 192, 192)  # button face, the bar's background
WEISS = (255, 255, 255)
SCHWARZ = (0, 0, 0)
DUNKELGRAU = (96, 96, 96)
GRAU = (128, 128, 128)
HELLGRAU = (224, 224, 224)
NAVY = (0, 0, 128)
BLAU = (20, 60, 200)
HELLBLAU = (150, 200, 255)
CYAN = (200, 240, 255)
GRUEN = (0, 150, 0)
DUNKELGRUEN = (0, 100, 0)
ROT = (210, 0, 0)
GELB = (255, 220, 40)
OCKER = (200, 150, 0)
BRAUN = (150, 90, 30)
ROSA = (240, 150, 150)
TUERKIS = (0, 128, 128)


class Bild:
    """A picture on the fine grid; coordinates are in pixels of the final picture."""

    def __init__(self, grund=FLAECHE):
        self.p = [[grund] * N for _ in range(N)]

    # --- filled shapes -------------------------------------------------
    def vieleck(self, punkte, farbe):
        pts = [(x * FEIN, y * FEIN) for x, y in punkte]
        ymin = max(0, int(math.floor(min(y for _, y in pts))))
        ymax = min(N - 1, int(math.ceil(max(y for _, y in pts))))
        for j in range(ymin, ymax + 1):
            yc = j + 0.5
            xs = []
            for k in range(len(pts)):
                x0, y0 = pts[k]
                x1, y1 = pts[(k + 1) % len(pts)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            zeile = self.p[j]
            for a, b in zip(xs[0::2], xs[1::2]):
                for i in range(max(0, int(math.ceil(a - 0.5))), min(N, int(math.ceil(b - 0.5)))):
                    zeile[i] = farbe

    def rechteck(self, x0, y0, x1, y1, farbe):
        self.vieleck([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], farbe)

    def kreis(self, cx, cy, r, farbe):
        self.ring(cx, cy, 0, r, farbe)

    def ring(self, cx, cy, innen, aussen, farbe):
        cx, cy, innen, aussen = cx * FEIN, cy * FEIN, innen * FEIN, aussen * FEIN
        for j in range(max(0, int(cy - aussen) - 1), min(N, int(cy + aussen) + 2)):
            for i in range(max(0, int(cx - aussen) - 1), min(N, int(cx + aussen) + 2)):
                d = math.hypot(i + 0.5 - cx, j + 0.5 - cy)
                if innen <= d <= aussen:
                    self.p[j][i] = farbe

    # --- strokes -------------------------------------------------------
    def linie(self, x0, y0, x1, y1, breite, farbe, rund=True):
        dx, dy = x1 - x0, y1 - y0
        laenge = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / laenge * breite / 2, dx / laenge * breite / 2
        self.vieleck([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], farbe)
        if rund:
            self.kreis(x0, y0, breite / 2, farbe)
            self.kreis(x1, y1, breite / 2, farbe)

    def zug(self, punkte, breite, farbe, geschlossen=False):
        pts = list(punkte) + ([punkte[0]] if geschlossen else [])
        for a, b in zip(pts, pts[1:]):
            self.linie(a[0], a[1], b[0], b[1], breite, farbe)

    def umriss(self, punkte, farbe, breite=1.0):
        self.zug(punkte, breite, farbe, geschlossen=True)

    def bogen(self, cx, cy, r, von, bis, breite, farbe):
        """Arc from angle von to bis (degrees, counter-clockwise, y up)."""
        schritte = max(8, int(abs(bis - von) / 6))
        pts = []
        for k in range(schritte + 1):
            w = math.radians(von + (bis - von) * k / schritte)
            pts.append((cx + r * math.cos(w), cy - r * math.sin(w)))
        self.zug(pts, breite, farbe)
        return pts

    def pfeilspitze(self, x, y, richtung, laenge, breite, farbe):
        """A filled head with its tip at (x, y), pointing in direction (degrees, y up)."""
        w = math.radians(richtung)
        ux, uy = math.cos(w), -math.sin(w)
        bx, by = x - ux * laenge, y - uy * laenge
        h = breite / 2
        self.vieleck([(x, y), (bx - uy * h, by + ux * h), (bx + uy * h, by - ux * h)], farbe)

    def pfeil(self, x0, y0, x1, y1, breite, kopf, farbe):
        w = math.degrees(math.atan2(-(y1 - y0), x1 - x0))
        laenge = math.hypot(x1 - x0, y1 - y0)
        f = max(0.0, (laenge - kopf * 0.8) / laenge)
        self.linie(x0, y0, x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, breite, farbe, rund=False)
        self.pfeilspitze(x1, y1, w, kopf, kopf * 1.1, farbe)

    # --- result --------------------------------------------------------
    def pixel(self, faktor=1):
        """The picture in GROESSE * faktor pixels (faktor 1 or 2)."""
        out = []
        f = FEIN // faktor
        for y in range(GROESSE * faktor):
            zeile = []
            for x in range(GROESSE * faktor):
                r = g = b = 0
                for j in range(y * f, (y + 1) * f):
                    for c in self.p[j][x * f:(x + 1) * f]:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                n = f * f
                zeile.append(((r + n // 2) // n, (g + n // 2) // n, (b + n // 2) // n))
            out.append(zeile)
        return out


def rahmen(px):
    """The raised button frame: light top and left, dark bottom and right; its
    lines are as many pixels wide as the picture has pixels per point."""
    g = len(px)
    f = g // GROESSE
    for k in range(f):
        for i in range(g):
            px[k][i] = WEISS
            px[i][k] = WEISS
            px[g - 1 - k][i] = DUNKELGRAU
            px[i][g - 1 - k] = DUNKELGRAU
        for i in range(f, g - f):
            px[g - f - 1 - k][i] = GRAU
            px[i][g - f - 1 - k] = GRAU
    return px


def ausgegraut(px):
    """The disabled look: the drawing's dark parts embossed in grey."""
    g = len(px)
    f = g // GROESSE
    rand = 2 * f
    maske = [[False] * g for _ in range(g)]
    for y in range(rand, g - rand):
        for x in range(rand, g - rand):
            r, gr, b = px[y][x]
            hell = 0.299 * r + 0.587 * gr + 0.114 * b
            maske[y][x] = px[y][x] != FLAECHE and hell < 175
    out = [[FLAECHE] * g for _ in range(g)]
    for y in range(g):
        for x in range(g):
            if maske[y][x] and y + f < g - rand and x + f < g - rand:
                out[y + f][x + f] = WEISS
    for y in range(g):
        for x in range(g):
            if maske[y][x]:
                out[y][x] = GRAU
    return rahmen(out)


def png(px, datei):
    roh = b"".join(b"\x00" + bytes(v for p in zeile for v in p) for zeile in px)

    def block(art, daten):
        return struct.pack(">I", len(daten)) + art + daten + struct.pack(">I", zlib.crc32(art + daten) & 0xFFFFFFFF)

    kopf = struct.pack(">IIBBBBB", len(px[0]), len(px), 8, 2, 0, 0, 0)
    with open(datei, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + block(b"IHDR", kopf) + block(b"IDAT", zlib.compress(roh, 9)))
        f.write(block(b"IEND", b""))


# --- building blocks ---------------------------------------------------------

def seite(b, x0, y0, x1, y1, ecke=4, zeilen=0, grund=WEISS):
    """A sheet of paper with a folded corner and optional text lines."""
    b.vieleck([(x0, y0), (x1 - ecke, y0), (x1, y0 + ecke), (x1, y1), (x0, y1)], grund)
    b.umriss([(x0, y0), (x1 - ecke, y0), (x1, y0 + ecke), (x1, y1), (x0, y1)], SCHWARZ)
    if ecke:
        b.vieleck([(x1 - ecke, y0), (x1 - ecke, y0 + ecke), (x1, y0 + ecke)], HELLGRAU)
        b.zug([(x1 - ecke, y0), (x1 - ecke, y0 + ecke), (x1, y0 + ecke)], 1.0, SCHWARZ)
    for k in range(zeilen):
        y = y0 + ecke + 3 + k * 3
        if y > y1 - 2:
            break
        b.linie(x0 + 2.5, y, x1 - 2.5 - (3 if k % 3 == 2 else 0), y, 1.0, GRAU, rund=False)


def diskette(b, x0, y0, s):
    """A floppy disk of size s with its top-left corner at (x0, y0)."""
    k = s / 18.0
    b.vieleck([(x0, y0), (x0 + s - 3 * k, y0), (x0 + s, y0 + 3 * k), (x0 + s, y0 + s), (x0, y0 + s)], NAVY)
    b.rechteck(x0 + 4 * k, y0, x0 + 13 * k, y0 + 6.5 * k, HELLGRAU)
    b.rechteck(x0 + 10 * k, y0 + 1 * k, x0 + 12 * k, y0 + 5.5 * k, NAVY)
    b.rechteck(x0 + 3 * k, y0 + 9 * k, x0 + 15 * k, y0 + s - 0.5 * k, WEISS)
    b.linie(x0 + 5 * k, y0 + 12 * k, x0 + 13 * k, y0 + 12 * k, 1.0, GRAU, rund=False)
    b.linie(x0 + 5 * k, y0 + 15 * k, x0 + 13 * k, y0 + 15 * k, 1.0, GRAU, rund=False)


def bleistift(b, x0, y0, x1, y1, breite=3.6):
    """A pencil from its tip (x0, y0) to its end (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    l = math.hypot(dx, dy)
    ux, uy = dx / l, dy / l
    nx, ny = -uy * breite / 2, ux * breite / 2
    sp = 4.0  # length of the sharpened tip
    ax, ay = x0 + ux * sp, y0 + uy * sp
    ex, ey = x1 - ux * 3, y1 - uy * 3
    b.vieleck([(ax + nx, ay + ny), (ex + nx, ey + ny), (ex - nx, ey - ny), (ax - nx, ay - ny)], GELB)
    b.vieleck([(ex + nx, ey + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (ex - nx, ey - ny)], ROSA)
    b.vieleck([(x0, y0), (ax + nx, ay + ny), (ax - nx, ay - ny)], (240, 210, 160))
    b.vieleck([(x0, y0), (x0 + ux * 1.6 + nx * 0.4, y0 + uy * 1.6 + ny * 0.4),
               (x0 + ux * 1.6 - nx * 0.4, y0 + uy * 1.6 - ny * 0.4)], SCHWARZ)
    b.umriss([(x0, y0), (ax + nx, ay + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (ax - nx, ay - ny)], SCHWARZ, 0.8)


def drucker(b, dx=0.0, dy=0.0, s=1.0):
    def p(x, y):
        return (dx + x * s, dy + y * s)

    def r(x0, y0, x1, y1, farbe):
        b.vieleck([p(x0, y0), p(x1, y0), p(x1, y1), p(x0, y1)], farbe)

    def u(x0, y0, x1, y1):
        b.umriss([p(x0, y0), p(x1, y0), p(x1, y1), p(x0, y1)], SCHWARZ)

    r(7, 3, 19, 11, WEISS)
    u(7, 3, 19, 11)
    r(3, 10, 23, 19, HELLGRAU)
    u(3, 10, 23, 19)
    r(3, 16, 23, 19, GRAU)
    u(3, 16, 23, 19)
    r(7, 16, 19, 23, WEISS)
    u(7, 16, 19, 23)
    b.linie(*p(9, 19), *p(17, 19), s, GRAU, rund=False)
    b.linie(*p(9, 21), *p(15, 21), s, GRAU, rund=False)
    b.kreis(*p(20, 13), 1.1 * s, GRUEN)


def zahnrad(b, cx, cy, r, farbe):
    zaehne = 8
    pts = []
    for k in range(zaehne * 4):
        w = 2 * math.pi * k / (zaehne * 4)
        rr = r if (k % 4) in (0, 1) else r * 0.72
        pts.append((cx + rr * math.cos(w), cy + rr * math.sin(w)))
    b.vieleck(pts, farbe)
    b.umriss(pts, SCHWARZ, 0.8)
    b.kreis(cx, cy, r * 0.3, FLAECHE)
    b.ring(cx, cy, r * 0.3 - 0.4, r * 0.3 + 0.4, SCHWARZ)


def lupe(b, zeichen):
    b.linie(15.5, 15.5, 22, 22, 3.6, DUNKELGRAU)
    b.kreis(10.5, 10.5, 7.2, CYAN)
    b.ring(10.5, 10.5, 6.0, 7.6, SCHWARZ)
    b.linie(7, 10.5, 14, 10.5, 2.2, NAVY, rund=False)
    if zeichen == "+":
        b.linie(10.5, 7, 10.5, 14, 2.2, NAVY, rund=False)


def rundpfeil(b, rueckwaerts):
    """A curved arrow: counter-clockwise (undo) or clockwise (redo), head at its end."""
    cx, cy, r, kopf = 13, 17.5, 7.5, 7.0
    von, bis = (-10, 165) if rueckwaerts else (190, 15)
    b.bogen(cx, cy, r, von, bis - (12 if rueckwaerts else -12), 2.6, BLAU)
    ende = math.radians(bis - (8 if rueckwaerts else -8))
    ex, ey = cx + r * math.cos(ende), cy - r * math.sin(ende)
    tangente = bis + (90 if rueckwaerts else -90)
    t = math.radians(tangente)
    b.pfeilspitze(ex + math.cos(t) * kopf * 0.6, ey - math.sin(t) * kopf * 0.6, tangente, kopf, 7.5, BLAU)


def seitenpfeil(b, rechts):
    seite(b, 4, 3, 17, 22, zeilen=5)
    if rechts:
        b.vieleck([(13, 10), (18, 10), (18, 6), (24, 13), (18, 20), (18, 16), (13, 16)], GRUEN)
        b.umriss([(13, 10), (18, 10), (18, 6), (24, 13), (18, 20), (18, 16), (13, 16)], DUNKELGRUEN, 0.8)
    else:
        b.vieleck([(15, 10), (10, 10), (10, 6), (4, 13), (10, 20), (10, 16), (15, 16)], GRUEN)
        b.umriss([(15, 10), (10, 10), (10, 6), (4, 13), (10, 20), (10, 16), (15, 16)], DUNKELGRUEN, 0.8)


# --- the pictures --------------------------------------------------------------

def neu(b):
    seite(b, 6, 3, 21, 23, ecke=5)
    # A spark: something new.
    b.vieleck([(7, 3), (8.2, 6.8), (12, 8), (8.2, 9.2), (7, 13), (5.8, 9.2), (2, 8), (5.8, 6.8)], GELB)
    b.umriss([(7, 3), (8.2, 6.8), (12, 8), (8.2, 9.2), (7, 13), (5.8, 9.2), (2, 8), (5.8, 6.8)], OCKER, 0.7)


def laden(b):
    hinten = [(3, 7), (9, 7), (11, 9.5), (20, 9.5), (20, 21), (3, 21)]
    b.vieleck(hinten, OCKER)
    b.umriss(hinten, SCHWARZ)
    seite(b, 7, 4, 16, 14, ecke=3, zeilen=0)
    vorne = [(6.5, 12.5), (23.5, 12.5), (20, 21), (3, 21)]
    b.vieleck(vorne, GELB)
    b.umriss(vorne, SCHWARZ)


def speichern(b):
    diskette(b, 4, 4, 18)


def speichernunter(b):
    diskette(b, 3, 3, 15)
    bleistift(b, 11, 23, 23, 11, breite=3.6)


def drucken(b):
    drucker(b)


def druckereinstellen(b):
    drucker(b, dx=-1, dy=-1, s=0.78)
    zahnrad(b, 17.5, 17.5, 5.8, HELLBLAU)


def editieren(b):
    seite(b, 3, 3, 17, 22, zeilen=5)
    bleistift(b, 9, 19, 22, 6, breite=4.2)


def entzoomen(b):
    seite(b, 8, 8, 18, 18, ecke=0, zeilen=2)
    for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        b.pfeil(13 + sx * 6.5, 13 + sy * 6.5, 13 + sx * 10.5, 13 + sy * 10.5, 1.6, 3.6, BLAU)


def minicad(b):
    b.vieleck([(3, 23), (3, 7), (19, 23)], HELLBLAU)
    b.umriss([(3, 23), (3, 7), (19, 23)], NAVY)
    b.vieleck([(6, 20), (6, 14), (12, 20)], FLAECHE)
    b.umriss([(6, 20), (6, 14), (12, 20)], NAVY)
    b.ring(17, 8, 4.2, 5.4, ROT)
    b.linie(10, 4, 23, 17, 1.4, ROT)


def kopfdaten(b):
    seite(b, 3, 2, 21, 24, ecke=0)
    b.rechteck(10, 15, 21, 24, HELLBLAU)
    b.umriss([(10, 15), (21, 15), (21, 24), (10, 24)], NAVY)
    b.linie(10, 18, 21, 18, 0.9, NAVY, rund=False)
    b.linie(10, 21, 21, 21, 0.9, NAVY, rund=False)
    b.linie(15, 18, 15, 24, 0.9, NAVY, rund=False)
    bleistift(b, 9, 13, 20, 3, breite=3.2)


def hilfe(b):
    b.kreis(13, 13, 10, BLAU)
    b.ring(13, 13, 9.5, 10.5, NAVY)
    b.bogen(13, 10, 3.6, 170, -60, 2.6, WEISS)
    b.linie(13 + 3.6 * math.cos(math.radians(-60)), 10 + 3.6 * math.sin(math.radians(60)), 13, 15, 2.6, WEISS)
    b.kreis(13, 18.8, 1.6, WEISS)


def berechnen(b):
    b.rechteck(5, 2, 21, 24, DUNKELGRAU)
    b.umriss([(5, 2), (21, 2), (21, 24), (5, 24)], SCHWARZ)
    b.rechteck(7, 4, 19, 9, (170, 230, 170))
    b.umriss([(7, 4), (19, 4), (19, 9), (7, 9)], SCHWARZ, 0.8)
    b.linie(12, 6.5, 17.5, 6.5, 1.2, DUNKELGRUEN, rund=False)
    for zeile in range(4):
        for spalte in range(3):
            x, y = 7.5 + spalte * 4, 11 + zeile * 3.2
            farbe = ROT if (zeile == 3 and spalte == 2) else WEISS
            b.rechteck(x, y, x + 3, y + 2.3, farbe)


def protokoll(b):
    b.rechteck(5, 4, 21, 24, WEISS)
    b.umriss([(5, 4), (21, 4), (21, 24), (5, 24)], SCHWARZ)
    for x in (8, 13, 18):
        b.ring(x, 4, 0.9, 2.0, DUNKELGRAU)
    b.linie(7.5, 8.5, 15, 8.5, 1.6, NAVY, rund=False)
    for k in range(5):
        y = 12 + k * 2.6
        b.linie(7.5, y, 18.5 - (4 if k % 2 else 0), y, 1.0, SCHWARZ, rund=False)


def kopieren(b):
    # The marked area: a dashed rectangle, black and white dashes.
    ecken = [(3, 3), (17, 3), (17, 17), (3, 17), (3, 3)]
    for (x0, y0), (x1, y1) in zip(ecken, ecken[1:]):
        for k in range(4):
            t0, t1 = k / 4.0, (k + 1) / 4.0
            b.linie(x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0, x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1, 1.2,
                    SCHWARZ if k % 2 == 0 else WEISS, rund=False)
    seite(b, 10, 9, 23, 24, ecke=4, zeilen=3, grund=WEISS)


def zoomminus(b):
    lupe(b, "-")


def zoomplus(b):
    lupe(b, "+")


def verschieben(b):
    b.rechteck(9, 9, 17, 17, HELLBLAU)
    b.umriss([(9, 9), (17, 9), (17, 17), (9, 17)], NAVY)
    b.pfeil(13, 13, 13, 2, 1.8, 5, NAVY)
    b.pfeil(13, 13, 13, 24, 1.8, 5, NAVY)
    b.pfeil(13, 13, 2, 13, 1.8, 5, NAVY)
    b.pfeil(13, 13, 24, 13, 1.8, 5, NAVY)


def rueckgaengig(b):
    rundpfeil(b, True)


def wiederherstellen(b):
    rundpfeil(b, False)


def naechsteseite(b):
    seitenpfeil(b, True)


def vorherigeseite(b):
    seitenpfeil(b, False)


def seitewaehlen(b):
    seite(b, 9, 2, 22, 17, ecke=0)
    seite(b, 6, 5, 19, 20, ecke=0)
    seite(b, 3, 8, 16, 23, ecke=0, zeilen=0)
    b.linie(5.5, 13, 13.5, 13, 1.0, GRAU, rund=False)
    b.linie(5.5, 16, 13.5, 16, 1.0, GRAU, rund=False)
    # The choice: a pointing hand stands in as an arrow cursor.
    zeiger = [(15, 12), (15, 24), (18, 21), (20, 25), (22, 24), (20, 20), (24, 20)]
    b.vieleck(zeiger, WEISS)
    b.umriss(zeiger, SCHWARZ, 0.9)


def systemdaten(b):
    # The wall on its pile in the ground, loaded by the wind.
    b.rechteck(2, 16, 24, 24, (190, 140, 80))
    for k in range(-2, 8):
        x = 2 + k * 3.2
        b.linie(x, 24, x + 6, 17, 0.8, BRAUN, rund=False)
    b.rechteck(0, 24, 26, 26, FLAECHE)
    b.linie(2, 16, 24, 16, 1.2, BRAUN, rund=False)
    b.rechteck(11.2, 16, 14.8, 24, DUNKELGRAU)
    b.rechteck(10, 3, 16, 16, GRAU)
    b.umriss([(10, 3), (16, 3), (16, 16), (10, 16)], SCHWARZ)
    b.linie(10, 9.5, 16, 9.5, 0.8, SCHWARZ, rund=False)
    for y in (5, 9, 13):
        b.pfeil(2, y, 9.2, y, 1.4, 3.2, ROT)


def farbe(b):
    felder = [((3, 3), ROT), ((13, 3), GELB), ((3, 13), GRUEN), ((13, 13), BLAU)]
    for (x, y), f in felder:
        b.rechteck(x, y, x + 10, y + 10, f)
        b.umriss([(x, y), (x + 10, y), (x + 10, y + 10), (x, y + 10)], SCHWARZ)


BILDER = {
    "SMIKONNEU": neu,
    "SMIKONLOAD": laden,
    "SMIKONSAVE": speichernunter,
    "SMIKONPRIN": drucken,
    "SMIKONPRUP": druckereinstellen,
    "SMIKONEDIT": editieren,
    "SMIKONZOOM": entzoomen,
    "SMIKONMICD": minicad,
    "SMIKONKPCD": kopfdaten,
    "SMIKONHELP": hilfe,
    "SMIKONCALC": berechnen,
    "SMIKONPROT": protokoll,
    "SMIKONCOPY": kopieren,
    "SMIKONLUPM": zoomminus,
    "SMIKONLUPP": zoomplus,
    "SMIKONLEVE": verschieben,
    "SMIKONRLEV": rueckgaengig,
    "SMIKONLLEV": wiederherstellen,
    "SMIKONNAECHSTESEITE": naechsteseite,
    "SMIKONVORHERIGESEITE": vorherigeseite,
    "SMIKONSEITEWAEHLEN": seitewaehlen,
    "SMIKONSAVEUN": speichern,
    "SMIKONSYST": systemdaten,
    "SMIKONFARB": farbe,
}

AUSGEGRAUT = {
    "SMIKONPROTDIS": "SMIKONPROT",
    "SMIKONRLEVDISABLE": "SMIKONRLEV",
    "SMIKONLLEVDISABLE": "SMIKONLLEV",
    "SMIKONNAECHSTESEITEDIS": "SMIKONNAECHSTESEITE",
    "SMIKONVORHERIGESEITEDIS": "SMIKONVORHERIGESEITE",
    "SMIKONSEITEWAEHLENDIS": "SMIKONSEITEWAEHLEN",
}


def alleschreiben(bilder, grau):
    """Draws the pictures (name: drawing) and their greyed forms (name: picture) into the
    folder named on the command line, or resources/ beside scripts/."""
    hier = os.path.dirname(os.path.abspath(__file__))
    ziel = sys.argv[1] if len(sys.argv) > 1 else os.path.join(hier, "..", "resources")
    os.makedirs(ziel, exist_ok=True)
    fertig = {}
    for name, zeichnen in bilder.items():
        b = Bild()
        zeichnen(b)
        for faktor, endung in ((1, ".png"), (2, "@2x.png")):
            fertig[name, faktor] = b.pixel(faktor)
            png(rahmen([zeile[:] for zeile in fertig[name, faktor]]), os.path.join(ziel, name + endung))
    for name, quelle in grau.items():
        for faktor, endung in ((1, ".png"), (2, "@2x.png")):
            png(ausgegraut(fertig[quelle, faktor]), os.path.join(ziel, name + endung))
    print(f"{2 * (len(bilder) + len(grau))} Bilder in {os.path.normpath(ziel)}")


def main():
    alleschreiben(BILDER, AUSGEGRAUT)


if __name__ == "__main__":
    main()
