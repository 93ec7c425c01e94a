#!/usr/bin/env python3
"""Draws the mini-CAD icon-bar pictures: resources/MIKON*.png, 26 x 26 pixels.

The pictures are drawn with the shapes and the button frame of the tool-bar
pictures (scripts/ikonen.py); the greyed pictures are their embossed form.

Usage: scripts/mikonen.py [output folder]   (default: resources/ beside scripts/)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ikonen as ik  # noqa: E402
from ikonen import (BLAU, BRAUN, CYAN, DUNKELGRAU, FLAECHE, GELB, GRAU, GRUEN, HELLBLAU, HELLGRAU,  # noqa: E402
                    NAVY, ROT, SCHWARZ, WEISS)


def griff(b, x, y, farbe=SCHWARZ):
    b.rechteck(x - 1.3, y - 1.3, x + 1.3, y + 1.3, farbe)


def zeiger(b, x, y, s=1.0):
    """The arrow cursor with its tip at (x, y)."""
    pts = [(0, 0), (0, 12), (3, 9), (5.5, 14), (7.5, 13), (5, 8.5), (9, 8.5)]
    pts = [(x + px * s, y + py * s) for px, py in pts]
    b.vieleck(pts, WEISS)
    b.umriss(pts, SCHWARZ, 0.9)


def markieren(b):
    ecken = [(4, 4), (18, 4), (18, 16), (4, 16), (4, 4)]
    for (x0, y0), (x1, y1) in zip(ecken, ecken[1:]):
        for k in range(4):
            t0, t1 = k / 4.0, (k + 0.55) / 4.0
            b.linie(x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0, x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1, 1.0, NAVY,
                    rund=False)
    zeiger(b, 12, 10)


def knotenschieben(b):
    b.zug([(3, 21), (9, 8), (17, 18), (23, 5)], 1.4, NAVY)
    for x, y in ((3, 21), (17, 18), (23, 5)):
        griff(b, x, y)
    b.pfeil(9, 8, 9, 2.5, 1.2, 3.4, ROT)
    griff(b, 9, 8, ROT)


def loeschen(b):
    b.linie(5, 5, 21, 21, 3.2, ROT)
    b.linie(21, 5, 5, 21, 3.2, ROT)


def ausschneiden(b):
    b.linie(9, 3, 16, 16, 1.6, DUNKELGRAU)
    b.linie(17, 3, 10, 16, 1.6, DUNKELGRAU)
    b.ring(8, 19, 2.2, 3.6, NAVY)
    b.ring(18, 19, 2.2, 3.6, NAVY)


def kopieren(b):
    ik.seite(b, 3, 3, 15, 18, ecke=3, zeilen=3)
    ik.seite(b, 11, 8, 23, 23, ecke=3, zeilen=3)


def einfuegen(b):
    b.rechteck(4, 5, 18, 23, BRAUN)
    b.umriss([(4, 5), (18, 5), (18, 23), (4, 23)], SCHWARZ)
    b.rechteck(8, 3, 14, 7, HELLGRAU)
    b.umriss([(8, 3), (14, 3), (14, 7), (8, 7)], SCHWARZ, 0.8)
    ik.seite(b, 12, 10, 23, 24, ecke=3, zeilen=3)


def allesmarkieren(b):
    for x, y in ((4, 4), (14, 4), (4, 14), (14, 14)):
        b.rechteck(x, y, x + 8, y + 8, HELLBLAU)
        b.umriss([(x, y), (x + 8, y), (x + 8, y + 8), (x, y + 8)], NAVY)
    for x, y in ((3, 3), (23, 3), (3, 23), (23, 23)):
        griff(b, x, y)


def linie(b):
    b.linie(4, 21, 22, 5, 1.8, NAVY)
    griff(b, 4, 21)
    griff(b, 22, 5)


def hlinie(b):
    b.linie(3, 13, 23, 13, 1.8, NAVY)
    griff(b, 3, 13)
    griff(b, 23, 13)
    b.linie(13, 4, 13, 9, 1.0, GRAU, rund=False)
    b.linie(13, 17, 13, 22, 1.0, GRAU, rund=False)


def vlinie(b):
    b.linie(13, 3, 13, 23, 1.8, NAVY)
    griff(b, 13, 3)
    griff(b, 13, 23)
    b.linie(4, 13, 9, 13, 1.0, GRAU, rund=False)
    b.linie(17, 13, 22, 13, 1.0, GRAU, rund=False)


ZUG = [(3, 20), (8, 6), (14, 16), (19, 5), (23, 18)]


def polygonlinien(b):
    b.zug(ZUG, 1.6, NAVY)
    for x, y in ZUG:
        griff(b, x, y)


VIELECK = [(4, 20), (6, 6), (14, 3), (22, 9), (19, 22)]


def polygon(b):
    b.zug(VIELECK, 1.6, NAVY, geschlossen=True)
    for x, y in VIELECK:
        griff(b, x, y)


def polygongefuellt(b):
    b.vieleck(VIELECK, HELLBLAU)
    for k in range(-4, 6):
        x = 2 + k * 4
        b.linie(x, 24, x + 18, 2, 0.7, BLAU, rund=False)
    # The hatching stays inside: the outside is cleared again.
    maske = ik.Bild()
    maske.vieleck(VIELECK, SCHWARZ)
    for j in range(ik.N):
        for i in range(ik.N):
            if maske.p[j][i] != SCHWARZ:
                b.p[j][i] = FLAECHE
    b.zug(VIELECK, 1.4, NAVY, geschlossen=True)


def knacken(b):
    b.linie(3, 13, 11, 13, 1.8, NAVY)
    b.linie(15, 13, 23, 13, 1.8, NAVY)
    b.linie(13, 3, 13, 23, 1.2, GRAU, rund=False)
    b.vieleck([(11, 8), (13, 13), (15, 8)], ROT)
    b.vieleck([(11, 18), (13, 13), (15, 18)], ROT)


def trimmen(b):
    b.linie(3, 13, 13, 13, 1.8, NAVY)
    for k in range(3):
        b.linie(14.5 + k * 3, 13, 16 + k * 3, 13, 1.2, GRAU, rund=False)
    b.linie(13, 3, 13, 23, 1.6, SCHWARZ)
    b.linie(17, 7, 23, 19, 1.4, ROT)
    b.linie(23, 7, 17, 19, 1.4, ROT)


def rechteck(b):
    b.rechteck(4, 6, 22, 20, WEISS)
    b.umriss([(4, 6), (22, 6), (22, 20), (4, 20)], NAVY, 1.8)


def kreis(b):
    b.kreis(13, 13, 9, WEISS)
    b.ring(13, 13, 8.2, 9.8, NAVY)
    b.kreis(13, 13, 1.2, ROT)


def bezier(b):
    pts = []
    p0, p1, p2, p3 = (3, 21), (6, 2), (20, 24), (23, 5)
    for k in range(25):
        t = k / 24.0
        a, c, d, e = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
        pts.append((a * p0[0] + c * p1[0] + d * p2[0] + e * p3[0], a * p0[1] + c * p1[1] + d * p2[1] + e * p3[1]))
    b.zug([p0, p1], 0.7, GRAU)
    b.zug([p2, p3], 0.7, GRAU)
    b.zug(pts, 1.8, NAVY)
    for x, y in (p0, p1, p2, p3):
        griff(b, x, y, ROT if (x, y) in (p1, p2) else SCHWARZ)


def text(b):
    # A serif "A" with a text cursor.
    b.vieleck([(4, 22), (10.5, 3), (13.5, 3), (20, 22), (16.8, 22), (12, 7.5), (7.2, 22)], NAVY)
    b.rechteck(8, 14, 16, 16.5, NAVY)
    b.linie(21.5, 4, 21.5, 23, 1.2, SCHWARZ, rund=False)


def zeichensaetze(b):
    b.vieleck([(2, 22), (7, 5), (9.5, 5), (14.5, 22), (12, 22), (8.25, 9), (4.5, 22)], NAVY)
    b.rechteck(5.3, 15, 11.2, 17, NAVY)
    b.ring(19, 17, 2.8, 4.3, ROT)
    b.linie(23.3, 12, 23.3, 22, 1.5, ROT, rund=False)


def grafik(b):
    b.rechteck(3, 4, 23, 22, CYAN)
    b.vieleck([(3, 22), (10, 11), (15, 17), (18, 13), (23, 20), (23, 22)], GRUEN)
    b.kreis(18, 8.5, 2.5, GELB)
    b.umriss([(3, 4), (23, 4), (23, 22), (3, 22)], SCHWARZ)


def tabelle(b):
    b.rechteck(3, 4, 23, 22, WEISS)
    b.rechteck(3, 4, 23, 8.5, HELLBLAU)
    b.umriss([(3, 4), (23, 4), (23, 22), (3, 22)], NAVY)
    for y in (8.5, 13, 17.5):
        b.linie(3, y, 23, y, 0.9, NAVY, rund=False)
    for x in (10, 16.5):
        b.linie(x, 4, x, 22, 0.9, NAVY, rund=False)


def diagramm(b):
    b.linie(4, 3, 4, 22, 1.2, SCHWARZ, rund=False)
    b.linie(4, 22, 23, 22, 1.2, SCHWARZ, rund=False)
    for x, h in ((7, 8), (12, 13), (17, 6)):
        b.rechteck(x, 22 - h, x + 3.5, 22, ROT)
    b.zug([(5, 18), (10, 10), (15, 12), (22, 4)], 1.4, BLAU)


def fangen(b):
    b.linie(3, 21, 13, 11, 1.6, NAVY)
    b.linie(13, 11, 23, 17, 1.6, NAVY)
    b.ring(13, 11, 3.5, 4.7, ROT)
    b.linie(13, 3, 13, 6, 1.0, ROT, rund=False)
    b.linie(13, 16, 13, 19, 1.0, ROT, rund=False)


def raster(b):
    for i in range(5):
        for j in range(5):
            b.kreis(4 + i * 4.5, 4 + j * 4.5, 0.9, NAVY)
    b.linie(4, 17.5, 17.5, 4, 1.6, ROT)


def manipulieren(b):
    b.rechteck(3, 11, 12, 20, HELLBLAU)
    b.umriss([(3, 11), (12, 11), (12, 20), (3, 20)], NAVY)
    b.rechteck(10, 3, 23, 16, FLAECHE)
    b.umriss([(10, 3), (23, 3), (23, 16), (10, 16)], NAVY, 1.2)
    b.pfeil(8, 15, 18, 8, 1.4, 4, ROT)


def drehen(b):
    b.rechteck(8, 8, 18, 18, HELLBLAU)
    b.umriss([(8, 8), (18, 8), (18, 18), (8, 18)], NAVY)
    b.bogen(13, 13, 10, 200, 340, 1.6, ROT)
    w = math.radians(340)
    b.pfeilspitze(13 + 10 * math.cos(w), 13 - 10 * math.sin(w), 70, 4.5, 4.5, ROT)


def vervielfaeltigen(b):
    for k in range(3):
        x = 3 + k * 5
        y = 3 + k * 5
        b.rechteck(x, y, x + 10, y + 10, HELLBLAU if k == 2 else WEISS)
        b.umriss([(x, y), (x + 10, y), (x + 10, y + 10), (x, y + 10)], NAVY)


def dxf(b):
    ik.seite(b, 3, 2, 20, 24, ecke=4)
    b.linie(6, 19, 16, 9, 1.2, NAVY)
    b.ring(11, 15, 2.6, 3.6, NAVY)
    b.pfeil(13, 20, 24, 20, 1.6, 4, ROT)


def laden(b):
    ik.laden(b)


def speichern(b):
    ik.diskette(b, 4, 4, 18)


def stift(n):
    breite = {1: 1.0, 2: 2.2, 3: 3.6}[n]

    def zeichnen(b):
        b.linie(4, 20, 22, 6, breite, SCHWARZ)
        b.vieleck([(3, 3), (10, 3), (10, 10.5), (3, 10.5)], WEISS)
        b.umriss([(3, 3), (10, 3), (10, 10.5), (3, 10.5)], GRAU, 0.6)
        # The pen's number in strokes.
        if n == 1:
            b.linie(6.5, 4.5, 6.5, 9, 1.2, ROT, rund=False)
        elif n == 2:
            b.zug([(4.8, 5), (8.2, 5), (8.2, 6.8), (4.8, 8.6), (8.2, 8.6)], 1.0, ROT)
        else:
            b.zug([(4.8, 4.8), (8.2, 4.8), (6.2, 6.8), (8.2, 8.8), (4.8, 8.8)], 1.0, ROT)
    return zeichnen


def stifte(b):
    for k, w in enumerate((1.0, 2.0, 3.2)):
        y = 6 + k * 7
        b.linie(3, y, 15, y, w, SCHWARZ, rund=False)
    ik.zahnrad(b, 19, 17, 5.5, HELLBLAU)


def stile(b):
    b.linie(3, 5, 23, 5, 1.6, NAVY, rund=False)
    for k in range(4):
        b.linie(3 + k * 5.5, 11, 6 + k * 5.5, 11, 1.6, NAVY, rund=False)
    for k in range(7):
        b.kreis(4 + k * 3.1, 17, 0.9, NAVY)
    b.pfeil(3, 22, 23, 22, 1.2, 3.5, ROT)


def einstellungen(b):
    ik.zahnrad(b, 13, 13, 9.5, HELLGRAU)


def ohneshift(b):
    pts = [(13, 3), (22, 12), (17, 12), (17, 21), (9, 21), (9, 12), (4, 12)]
    b.vieleck(pts, WEISS)
    b.umriss(pts, SCHWARZ, 1.0)
    b.linie(5, 23, 21, 2, 2.0, ROT)


def info(b):
    b.kreis(13, 13, 10, BLAU)
    b.ring(13, 13, 9.5, 10.5, NAVY)
    b.kreis(13, 7.5, 1.8, WEISS)
    b.rechteck(11.5, 11, 14.5, 20, WEISS)


def spezial(b):
    # A north arrow.
    b.vieleck([(13, 2), (19, 21), (13, 16.5)], SCHWARZ)
    b.vieleck([(13, 2), (7, 21), (13, 16.5)], WEISS)
    b.umriss([(13, 2), (19, 21), (13, 16.5), (7, 21)], SCHWARZ, 0.9)


def ebenen(b):
    for k, farbe in enumerate((HELLBLAU, GELB, (170, 230, 170))):
        y = 15 - k * 5
        pts = [(3, y), (13, y - 4), (23, y), (13, y + 4)]
        b.vieleck(pts, farbe)
        b.umriss(pts, NAVY, 0.9)


def ebenepfeil(hoch):
    def zeichnen(b):
        for k in range(2):
            y = 17 + k * 4 if hoch else 9 - k * 4
            pts = [(3, y), (11, y - 3), (19, y), (11, y + 3)]
            b.vieleck(pts, HELLBLAU)
            b.umriss(pts, NAVY, 0.8)
        if hoch:
            b.pfeil(20, 15, 20, 2.5, 1.8, 5, ROT)
        else:
            b.pfeil(20, 11, 20, 23.5, 1.8, 5, ROT)
    return zeichnen


BILDER = {
    "MIKONMOVE": markieren,
    "MIKONKNOTMOVE": knotenschieben,
    "MIKONDELE": loeschen,
    "MIKONCUT": ausschneiden,
    "MIKONCOPY": kopieren,
    "MIKONINSERT": einfuegen,
    "MIKONALLES": allesmarkieren,
    "MIKONUNDO": lambda b: ik.rundpfeil(b, True),
    "MIKONREDO": lambda b: ik.rundpfeil(b, False),
    "MIKONLINE": linie,
    "MIKONHLIN": hlinie,
    "MIKONVLIN": vlinie,
    "MIKONPOLY": polygonlinien,
    "MIKONPLYGESCH": polygon,
    "MIKONKNACKEN": knacken,
    "MIKONTRIMMEN": trimmen,
    "MIKONRECK": rechteck,
    "MIKONKREI": kreis,
    "MIKONPOLYFUELL": polygongefuellt,
    "MIKONBEZIER": bezier,
    "MIKONTEXT": text,
    "MIKONFONT": zeichensaetze,
    "MIKONBITM": grafik,
    "MIKONTABELLE": tabelle,
    "MIKONDIAGRAMM": diagramm,
    "MIKONFANG": fangen,
    "MIKONRASTER": raster,
    "MIKONZOOM": manipulieren,
    "MIKONDREHEN": drehen,
    "MIKONREPEAT": vervielfaeltigen,
    "MIKONDXF": dxf,
    "MIKONLOAD": laden,
    "MIKONSAVE": speichern,
    "MIKONLIN1": stift(1),
    "MIKONLIN2": stift(2),
    "MIKONLIN3": stift(3),
    "MIKONSTIF": stifte,
    "MIKONSTYLE": stile,
    "MIKONCHAN": einstellungen,
    "MIKONSHIFT": ohneshift,
    "MIKONINFO": info,
    "MIKONSPEZIAL": spezial,
    "MIKONEBENEN": ebenen,
    "MIKONEBENEUP": ebenepfeil(True),
    "MIKONEBENEDOWN": ebenepfeil(False),
}

AUSGEGRAUT = {
    "MIKONCUTDISABLE": "MIKONCUT",
    "MIKONCOPYDISABLE": "MIKONCOPY",
    "MIKONINSERTDISABLE": "MIKONINSERT",
    "MIKONUNDODISABLE": "MIKONUNDO",
    "MIKONREDODISABLE": "MIKONREDO",
    "MIKONREPEATDISABLE": "MIKONREPEAT",
    "MIKONSTYLEDISABLE": "MIKONSTYLE",
}


def main():
    ik.alleschreiben(BILDER, AUSGEGRAUT)


if __name__ == "__main__":
    main()
