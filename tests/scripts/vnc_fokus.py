# A user over VNC who clicks where the program's frame takes no keys and
# works on by keys with the pointer resting elsewhere.
# vnc_fokus.py <port> <password> <main window's title>
# DISPLAY and XAUTHORITY name the display; rfb.py (run_vnc.sh's RFB client)
# is on PYTHONPATH. Each step names what it did and what it found; the probe
# fails at the first step whose window did not come or go.
import re
import struct
import subprocess
import sys
import time

import rfb

port, passwort, haupttitel = sys.argv[1], sys.argv[2], sys.argv[3]
v = rfb.verbinden(port, passwort)
if v is None:
    raise SystemExit('no VNC session')
s, breite, hoehe = v

F5, F6, RETURN, CTRL, ALT, ESC = 0xFFC2, 0xFFC3, 0xFF0D, 0xFFE3, 0xFFE9, 0xFF1B


def zeiger(x, y, knopf=0):
    s.sendall(struct.pack('!BBHH', 5, knopf, x, y))
    time.sleep(0.15)


def klick(x, y):
    zeiger(x, y)
    zeiger(x, y, 1)
    zeiger(x, y, 0)


def tasten(*syms):
    for k in syms:
        s.sendall(struct.pack('!BBxxI', 4, 1, k))
        time.sleep(0.05)
    for k in reversed(syms):
        s.sendall(struct.pack('!BBxxI', 4, 0, k))
        time.sleep(0.05)


def fenster():
    """The program's windows that the window manager framed: title -> (x, y, width, height)."""
    baum = subprocess.run(['xwininfo', '-root', '-tree'], capture_output=True, text=True).stdout
    f = {}
    for m in re.finditer(r'^ {8}0x[0-9a-f]+ "([^"]*)": \([^)]*\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)', baum,
                         re.M):
        f[m.group(1)] = (int(m.group(4)), int(m.group(5)), int(m.group(2)), int(m.group(3)))
    return f


def warten(titel, da=True, frist=20):
    """Until the window of that title is on the screen (or gone); its place."""
    bis = time.monotonic() + frist
    while time.monotonic() < bis:
        f = fenster()
        if (titel in f) == da:
            return f.get(titel)
        time.sleep(0.2)
    raise SystemExit('%s %s after %d s; windows: %s' % (titel, 'not open' if da else 'still open', frist,
                                                       sorted(fenster())))


def schritt(text):
    print(text, flush=True)


haupt = warten(haupttitel)
hx, hy, hb, hh = haupt
# The pointer's resting place on the sheet, in its upper left, away from
# every dialog the program centres.
ruhe = (hx + 120, hy + hh // 3)
# The status line is the window's last rows.
status = (hx + hb // 4, hy + hh - 6)

# The tool bar's row: the first rows below the menu bar whose right part is
# the bar's grey (192, 192, 192), read from the VNC picture.
s.sendall(struct.pack('!BxxxBBBBHHHBBBxxx', 0, 32, 24, 0, 1, 255, 255, 255, 16, 8, 0))
s.sendall(struct.pack('!BxHi', 2, 1, 0))
s.sendall(struct.pack('!BBHHHH', 3, 0, 0, 0, breite, hoehe))
bild = bytearray(breite * hoehe * 4)
s.settimeout(30)
while True:
    art = rfb.lies(s, 1)[0]
    if art == 0:
        break
    if art == 3:
        rfb.lies(s, 3)
        rfb.lies(s, struct.unpack('!I', rfb.lies(s, 4))[0])
    elif art != 2:
        raise SystemExit('VNC message %d' % art)
rfb.lies(s, 1)
for _ in range(struct.unpack('!H', rfb.lies(s, 2))[0]):
    x, y, w, h, kodierung = struct.unpack('!HHHHi', rfb.lies(s, 12))
    if kodierung != 0:
        raise SystemExit('encoding %d' % kodierung)
    daten = rfb.lies(s, w * h * 4)
    for r in range(h):
        a = ((y + r) * breite + x) * 4
        bild[a:a + w * 4] = daten[r * w * 4:(r + 1) * w * 4]


def grau(x, y):
    i = (y * breite + x) * 4
    return all(abs(bild[i + k] - 192) < 8 for k in range(3))


zeilen = [y for y in range(hy, hy + min(hh, 200))
          if sum(grau(x, y) for x in range(hx + hb // 2, hx + hb - 20, 4)) > hb // 10]
if not zeilen:
    raise SystemExit('no tool bar in the picture')
leiste = (hx + hb * 9 // 10, (zeilen[0] + zeilen[-1]) // 2)
schritt('tool bar at %d,%d, status line at %d,%d, pointer resting at %d,%d' % (*leiste, *status, *ruhe))

for wo, punkt in (('tool bar beside its icons', leiste), ('status line', status)):
    klick(*punkt)
    zeiger(*ruhe)
    tasten(F5)
    warten('Eingaben und Ergebnisse')
    tasten(RETURN)
    warten('Eingaben und Ergebnisse', da=False)
    schritt('a click on the %s: F5 opened "Eingaben und Ergebnisse", Return closed it' % wo)

# Through the steel design by Return alone, the pointer resting on the sheet
# and then where "Bemessung EC 3" was: each dialog and box takes the keys as
# it opens, away from the pointer.
zeiger(*ruhe)
tasten(F6)
warten('Wie bemessen ?')
tasten(RETURN)
bx, by, bb, bh = warten('Bemessung EC 3')
zeiger(bx + 4, by + bh // 2)
tasten(RETURN)
kx, ky, kb, kh = warten('Bestätigen')
if kx <= bx + 4 < kx + kb and ky <= by + bh // 2 < ky + kh:
    raise SystemExit('"Bestätigen" opened under the pointer')
tasten(RETURN)
warten('Ergebnisse:')
tasten(RETURN)
warten('Ergebnisse:', da=False)
schritt('F6 and Return: "Wie bemessen ?", "Bemessung EC 3", "Bestätigen" away from the pointer, "Ergebnisse:" closed')

# The drawing editor on by its icon (the 15th of the tool bar's 16, side by
# side from its left), the pointer resting over the editor's floating icon
# bar: F5 opens its dialog, Alt+D the menu "Datei".
bunt = [x for x in range(hx, hx + hb // 2) if not grau(x, leiste[1])]
ikon = (int(bunt[0] + (bunt[-1] - bunt[0] + 1) / 16 * 14.5), leiste[1])
vorher = set(fenster())
klick(*ikon)
bis = time.monotonic() + 20
while not set(fenster()) - vorher:
    if time.monotonic() > bis:
        raise SystemExit('no icon bar of the drawing editor after a click at %d,%d' % ikon)
    time.sleep(0.2)
titel = (set(fenster()) - vorher).pop()
ix, iy, ib, ih = fenster()[titel]
zeiger(ix + ib // 2, iy + ih // 2)
tasten(F5)
warten('Eingaben und Ergebnisse')
tasten(RETURN)
warten('Eingaben und Ergebnisse', da=False)


def menues():
    """The program's windows that the window manager does not frame (menus), larger than a tooltip."""
    baum = subprocess.run(['xwininfo', '-root', '-tree'], capture_output=True, text=True).stdout
    return [m.group(0) for m in re.finditer(r'^ {5}0x[0-9a-f]+ "[^"]*": \("talvernoskarde"[^)]*\)\s+(\d+)x(\d+)', baum, re.M)
            if int(m.group(1)) > 100 and int(m.group(2)) > 100]


tasten(ALT, ord('d'))
bis = time.monotonic() + 10
while not menues():
    if time.monotonic() > bis:
        raise SystemExit('Alt+D opened no menu with the pointer over the icon bar "%s"' % titel)
    time.sleep(0.2)
tasten(ESC)
tasten(ESC)
schritt('the pointer over the editor\'s icon bar "%s": F5 opened "Eingaben und Ergebnisse", Alt+D a menu' % titel)

# The program's normal end by its keys: Ctrl+Q, and Return in the box that
# asks.
zeiger(*ruhe)
tasten(CTRL, ord('q'))
warten('Bestätigen')
tasten(RETURN)
schritt('Ctrl+Q and Return in "Bestätigen"')
