#!/usr/bin/env python3
"""Writes the hatch-symbol library resources/MiniCadSymbols.syb.

Each symbol is drawn in a cell of 100 x 100 integer units with y upward;
segments that leave the cell meet their continuation in the next cell, so
the symbols tile seamlessly when a polygon is filled with them.
"""
import math
import os

ZELLE = 100


def kreis(xm, ym, r, n=8):
    p = [(xm + r * math.cos(2 * math.pi * k / n), ym + r * math.sin(2 * math.pi * k / n)) for k in range(n + 1)]
    return [(p[k][0], p[k][1], p[k + 1][0], p[k + 1][1]) for k in range(n)]


def punkt(x, y):
    return [(x - 2, y, x + 2, y), (x, y - 2, x, y + 2)]


def welle(y, a, n=8):
    p = [(100 * k / n, y + a * math.sin(2 * math.pi * k / n)) for k in range(n + 1)]
    return [(p[k][0], p[k][1], p[k + 1][0], p[k + 1][1]) for k in range(n)]


SYMBOLE = [
    ("Boden gewachsen", [(0, 0, 100, 100), (0, 50, 50, 100), (50, 0, 100, 50), (20, 80, 35, 80), (65, 30, 80, 30)]),
    ("Auffüllung", [(0, 0, 100, 100), (0, 100, 100, 0), (25, 50, 75, 50)]),
    ("Beton", [(10, 15, 30, 15), (30, 15, 20, 32), (20, 32, 10, 15), (60, 55, 82, 62), (82, 62, 66, 78), (66, 78, 60, 55)]
     + punkt(75, 20) + punkt(30, 70) + punkt(50, 40) + punkt(88, 90)),
    ("Stahlbeton", [(0, 0, 100, 100), (10, 15, 30, 15), (30, 15, 20, 32), (20, 32, 10, 15)] + punkt(70, 30)),
    ("Kies", kreis(25, 25, 14) + kreis(72, 68, 18) + kreis(78, 18, 8) + kreis(24, 78, 9)),
    ("Sand", punkt(15, 20) + punkt(55, 10) + punkt(85, 40) + punkt(35, 55) + punkt(70, 80) + punkt(15, 85)),
    ("Schluff", [(0, 25, 100, 25), (0, 75, 100, 75)] + punkt(25, 50) + punkt(75, 50)),
    ("Ton", [(0, 20, 100, 20), (0, 45, 100, 45), (0, 70, 100, 70), (0, 95, 100, 95)]),
    ("Fels", [(0, 50, 100, 50), (30, 50, 30, 100), (80, 0, 80, 50), (30, 50, 45, 80), (80, 0, 60, 30)]),
    ("Gras", [(15, 10, 5, 40), (15, 10, 15, 45), (15, 10, 25, 40), (65, 55, 55, 85), (65, 55, 65, 90), (65, 55, 75, 85)]),
    ("Wasser", welle(30, 8) + welle(70, 8)),
    ("Torf", [(10, 20, 40, 20), (25, 20, 25, 40), (60, 70, 90, 70), (75, 70, 75, 90)]),
    ("Mauerwerk", [(0, 0, 100, 0), (0, 50, 100, 50), (50, 0, 50, 50), (0, 50, 0, 100), (100, 50, 100, 100)]),
    ("Holz", welle(20, 5) + welle(55, 10) + welle(85, 4)),
    ("Dämmung", [(0, 0, 25, 100), (25, 100, 50, 0), (50, 0, 75, 100), (75, 100, 100, 0)]),
]


def main():
    ziel = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "MiniCadSymbols.syb")
    zeilen = ["Symbol V. 2", str(len(SYMBOLE))]
    for name, segmente in SYMBOLE:
        zeilen += [name, f"{ZELLE} {ZELLE}", str(len(segmente))]
        zeilen += [" ".join(str(round(v)) for v in s) for s in segmente]
    with open(ziel, "w", encoding="cp1252", newline="\r\n") as f:
        f.write("\n".join(zeilen) + "\n")


if __name__ == "__main__":
    main()
