#!/usr/bin/env python3
"""Writes the profile table that ships with the program.

The rolled double-T series IPE, HEA, HEB and HEM come from their nominal
dimensions h, b, t_w, t_f and r (mm); area, second moment of area and the
elastic and plastic section moduli about the strong axis are computed with
the exact formulas for a double-T with four root fillets. The circular tubes
are hot-finished sizes D x t, computed as plain rings.

Usage: profiltabelle.py [output file]   (default: "resources/Kestramond M DADA-Lsw 2018.tbw_qrv")
"""
import math
import os
import sys

KENNUNG = "Bohltraeger_EN_1993 V1.0"
GUETEN_DOPPEL_T = 7   # S 235, S 355, S 460
GUETEN_ROHR = 56      # S 235 J, S 275 J, S 355 J

# name: (h, b, t_w, t_f, r) in mm
IPE = [
    ("IPE 80", 80, 46, 3.8, 5.2, 5), ("IPE 100", 100, 55, 4.1, 5.7, 7),
    ("IPE 120", 120, 64, 4.4, 6.3, 7), ("IPE 140", 140, 73, 4.7, 6.9, 7),
    ("IPE 160", 160, 82, 5.0, 7.4, 9), ("IPE 180", 180, 91, 5.3, 8.0, 9),
    ("IPE 200", 200, 100, 5.6, 8.5, 12), ("IPE 220", 220, 110, 5.9, 9.2, 12),
    ("IPE 240", 240, 120, 6.2, 9.8, 15), ("IPE 270", 270, 135, 6.6, 10.2, 15),
    ("IPE 300", 300, 150, 7.1, 10.7, 15), ("IPE 330", 330, 160, 7.5, 11.5, 18),
    ("IPE 360", 360, 170, 8.0, 12.7, 18), ("IPE 400", 400, 180, 8.6, 13.5, 21),
    ("IPE 450", 450, 190, 9.4, 14.6, 21), ("IPE 500", 500, 200, 10.2, 16.0, 21),
    ("IPE 550", 550, 210, 11.1, 17.2, 24), ("IPE 600", 600, 220, 12.0, 19.0, 24),
]
HEA = [
    ("HEA 100", 96, 100, 5.0, 8.0, 12), ("HEA 120", 114, 120, 5.0, 8.0, 12),
    ("HEA 140", 133, 140, 5.5, 8.5, 12), ("HEA 160", 152, 160, 6.0, 9.0, 15),
    ("HEA 180", 171, 180, 6.0, 9.5, 15), ("HEA 200", 190, 200, 6.5, 10.0, 18),
    ("HEA 220", 210, 220, 7.0, 11.0, 18), ("HEA 240", 230, 240, 7.5, 12.0, 21),
    ("HEA 260", 250, 260, 7.5, 12.5, 24), ("HEA 280", 270, 280, 8.0, 13.0, 24),
    ("HEA 300", 290, 300, 8.5, 14.0, 27), ("HEA 320", 310, 300, 9.0, 15.5, 27),
    ("HEA 340", 330, 300, 9.5, 16.5, 27), ("HEA 360", 350, 300, 10.0, 17.5, 27),
    ("HEA 400", 390, 300, 11.0, 19.0, 27), ("HEA 450", 440, 300, 11.5, 21.0, 27),
    ("HEA 500", 490, 300, 12.0, 23.0, 27), ("HEA 550", 540, 300, 12.5, 24.0, 27),
    ("HEA 600", 590, 300, 13.0, 25.0, 27), ("HEA 650", 640, 300, 13.5, 26.0, 27),
    ("HEA 700", 690, 300, 14.5, 27.0, 27), ("HEA 800", 790, 300, 15.0, 28.0, 30),
    ("HEA 900", 890, 300, 16.0, 30.0, 30), ("HEA 1000", 990, 300, 16.5, 31.0, 30),
]
HEB = [
    ("HEB 100", 100, 100, 6.0, 10.0, 12), ("HEB 120", 120, 120, 6.5, 11.0, 12),
    ("HEB 140", 140, 140, 7.0, 12.0, 12), ("HEB 160", 160, 160, 8.0, 13.0, 15),
    ("HEB 180", 180, 180, 8.5, 14.0, 15), ("HEB 200", 200, 200, 9.0, 15.0, 18),
    ("HEB 220", 220, 220, 9.5, 16.0, 18), ("HEB 240", 240, 240, 10.0, 17.0, 21),
    ("HEB 260", 260, 260, 10.0, 17.5, 24), ("HEB 280", 280, 280, 10.5, 18.0, 24),
    ("HEB 300", 300, 300, 11.0, 19.0, 27), ("HEB 320", 320, 300, 11.5, 20.5, 27),
    ("HEB 340", 340, 300, 12.0, 21.5, 27), ("HEB 360", 360, 300, 12.5, 22.5, 27),
    ("HEB 400", 400, 300, 13.5, 24.0, 27), ("HEB 450", 450, 300, 14.0, 26.0, 27),
    ("HEB 500", 500, 300, 14.5, 28.0, 27), ("HEB 550", 550, 300, 15.0, 29.0, 27),
    ("HEB 600", 600, 300, 15.5, 30.0, 27), ("HEB 650", 650, 300, 16.0, 31.0, 27),
    ("HEB 700", 700, 300, 17.0, 32.0, 27), ("HEB 800", 800, 300, 17.5, 33.0, 30),
    ("HEB 900", 900, 300, 18.5, 35.0, 30), ("HEB 1000", 1000, 300, 19.0, 36.0, 30),
]
HEM = [
    ("HEM 100", 120, 106, 12.0, 20.0, 12), ("HEM 120", 140, 126, 12.5, 21.0, 12),
    ("HEM 140", 160, 146, 13.0, 22.0, 12), ("HEM 160", 180, 166, 14.0, 23.0, 15),
    ("HEM 180", 200, 186, 14.5, 24.0, 15), ("HEM 200", 220, 206, 15.0, 25.0, 18),
    ("HEM 220", 240, 226, 15.5, 26.0, 18), ("HEM 240", 270, 248, 18.0, 32.0, 21),
    ("HEM 260", 290, 268, 18.0, 32.5, 24), ("HEM 280", 310, 288, 18.5, 33.0, 24),
    ("HEM 300", 340, 310, 21.0, 39.0, 27), ("HEM 320", 359, 309, 21.0, 40.0, 27),
    ("HEM 340", 377, 309, 21.0, 40.0, 27), ("HEM 360", 395, 308, 21.0, 40.0, 27),
    ("HEM 400", 432, 307, 21.0, 40.0, 27), ("HEM 450", 478, 307, 21.0, 40.0, 27),
    ("HEM 500", 524, 306, 21.0, 40.0, 27), ("HEM 550", 572, 306, 21.0, 40.0, 27),
    ("HEM 600", 620, 305, 21.0, 40.0, 27), ("HEM 650", 668, 305, 21.0, 40.0, 27),
    ("HEM 700", 716, 304, 21.0, 40.0, 27), ("HEM 800", 814, 303, 21.0, 40.0, 30),
    ("HEM 900", 910, 302, 21.0, 40.0, 30), ("HEM 1000", 1008, 302, 21.0, 40.0, 30),
]
# outer diameter: wall thicknesses (mm)
ROHRE = [
    (168.3, [5.0, 6.3, 8.0, 10.0]),
    (193.7, [6.3, 8.0, 10.0]),
    (219.1, [6.3, 8.0, 10.0, 12.5]),
    (244.5, [6.3, 8.0, 10.0, 12.5]),
    (273.0, [6.3, 8.0, 10.0, 12.5]),
    (323.9, [6.3, 8.0, 10.0, 12.5]),
    (355.6, [8.0, 10.0, 12.5, 16.0]),
    (406.4, [8.0, 10.0, 12.5, 16.0]),
    (457.0, [10.0, 12.5, 16.0]),
    (508.0, [10.0, 12.5, 16.0]),
]


def doppel_t(h, b, tw, tf, r):
    """A cm², I cm⁴, W,el cm³, W,pl cm³ about the strong axis."""
    hw = h - 2 * tf                      # clear web height between the flanges
    a_ausrundung = (1 - math.pi / 4) * r * r   # one fillet: square minus quarter circle
    # Centroid of a fillet from the corner it fills, along each leg.
    e = (10 - 3 * math.pi) / (12 - 3 * math.pi) * r
    # Second moment of one fillet about the flange face it touches: the square
    # r x r less the quarter circle whose centre lies r from that face.
    i_quadrat = r ** 4 / 3
    s_viertel = (math.pi * r * r / 4) * (r - 4 * r / (3 * math.pi))
    i_viertel = (math.pi * r ** 4 / 16 - (math.pi * r * r / 4) * (4 * r / (3 * math.pi)) ** 2
                 + (math.pi * r * r / 4) * (r - 4 * r / (3 * math.pi)) ** 2)
    i_flaeche = i_quadrat - i_viertel
    s_flaeche = r ** 3 / 2 - s_viertel      # first moment about the face
    assert abs(s_flaeche / a_ausrundung - e) < 1e-9 * r
    i_eigen = i_flaeche - a_ausrundung * e * e
    y = hw / 2 - e                          # fillet centroid from the strong axis

    flaeche = 2 * b * tf + hw * tw + 4 * a_ausrundung
    traeg = (b * h ** 3 - (b - tw) * hw ** 3) / 12 + 4 * (i_eigen + a_ausrundung * y * y)
    w_el = traeg / (h / 2)
    # Twice the first moment of the half section about the axis.
    s_halb = b * tf * (h - tf) / 2 + tw * (hw / 2) ** 2 / 2 + 2 * a_ausrundung * y
    w_pl = 2 * s_halb
    return flaeche / 100, traeg / 1e4, w_el / 1e3, w_pl / 1e3


def rohr(d, t):
    """A cm², I cm⁴, W,el cm³, W,pl cm³ of a circular tube."""
    di = d - 2 * t
    flaeche = (d * d - di * di) * math.pi / 4
    traeg = ((d / 2) ** 4 - (di / 2) ** 4) * math.pi / 4
    w_el = (d ** 4 - di ** 4) * math.pi / 32 / d
    w_pl = (d ** 3 - di ** 3) / 6
    return flaeche / 100, traeg / 1e4, w_el / 1e3, w_pl / 1e3


def kurz(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def wertezeile(ctw, b, h, tf, tw, r, a, wel, wpl, i, typ, guete):
    teile = [f"{v:10.4f} " for v in (ctw, b, h, tf, tw, r, a)]
    teile += [f"{v:12.4f} " for v in (wel, wpl, i)]
    return "".join(teile) + f"{typ} {guete}"


def zeilen():
    profile = []
    for reihe in (IPE, HEA, HEB, HEM):
        for name, h, b, tw, tf, r in reihe:
            a, i, wel, wpl = doppel_t(h, b, tw, tf, r)
            ctw = (h - 2 * tf - 2 * r) / tw
            profile.append((name, wertezeile(ctw, b, h, tf, tw, r, a, wel, wpl, i, 0, GUETEN_DOPPEL_T)))
    for d, dicken in ROHRE:
        for t in dicken:
            a, i, wel, wpl = rohr(d, t)
            name = f"RO {kurz(d)}*{kurz(t)}"
            profile.append((name, wertezeile(d / t, d, d, t, t, 0.0, a, wel, wpl, i, 2, GUETEN_ROHR)))
    out = [KENNUNG, str(len(profile))]
    for name, werte in profile:
        out += [name, werte]
    return out


def main():
    ziel = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Kestramond M DADA-Lsw 2018.tbw_qrv")
    with open(ziel, "w", encoding="cp1252", newline="\r\n") as f:
        for z in zeilen():
            f.write(z + "\n")


if __name__ == "__main__":
    main()
