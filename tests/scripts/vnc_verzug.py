# Changes made on an X display and the time until a VNC client's picture
# shows them, as the display itself shows them.
# vnc_verzug.py <port> <password> <changes> [neu <main window's title>]
# DISPLAY and XAUTHORITY name the display; rfb.py (run_vnc.sh's RFB client)
# is on PYTHONPATH. A sheet of its own, white, lies over the display's
# windows; on it, in turn: a stroke one pixel row high (the few rows of a
# small text, which a server that only polls its copy of the screen finds
# last), a short text, a field typed into, a menu opened and closed. Each
# change is drawn and synchronised with the server; its time is taken then,
# and again when the VNC picture agrees with the screen's content there.
# With "neu", then a third as many new connections, each after a pause
# without a viewer in which a field changed: a line "neu aktuell <s>" when the
# connection's first picture shows the field as the screen does ("neu alt"
# when it shows it as it was), with the time that picture took. Then the
# drawing editor switched on by its icon, and the pointer moved on the sheet
# by a viewer that stays connected: each time from the screen's change until
# the viewer shows the status line's coordinates as the screen does.
# Prints one line per change and, last, the lags in seconds, sorted.
import ctypes
import random
import re
import subprocess
import struct
import sys
import threading
import time

import rfb

X = ctypes.CDLL('libX11.so.6')


class Fensterwerte(ctypes.Structure):  # XSetWindowAttributes
    _fields_ = [('background_pixmap', ctypes.c_ulong), ('background_pixel', ctypes.c_ulong),
                ('border_pixmap', ctypes.c_ulong), ('border_pixel', ctypes.c_ulong),
                ('bit_gravity', ctypes.c_int), ('win_gravity', ctypes.c_int), ('backing_store', ctypes.c_int),
                ('backing_planes', ctypes.c_ulong), ('backing_pixel', ctypes.c_ulong), ('save_under', ctypes.c_int),
                ('event_mask', ctypes.c_long), ('do_not_propagate_mask', ctypes.c_long),
                ('override_redirect', ctypes.c_int), ('colormap', ctypes.c_ulong), ('cursor', ctypes.c_ulong)]


class Bild(ctypes.Structure):  # the leading fields of XImage
    _fields_ = [('width', ctypes.c_int), ('height', ctypes.c_int), ('xoffset', ctypes.c_int),
                ('format', ctypes.c_int), ('data', ctypes.c_void_p), ('byte_order', ctypes.c_int),
                ('bitmap_unit', ctypes.c_int), ('bitmap_bit_order', ctypes.c_int), ('bitmap_pad', ctypes.c_int),
                ('depth', ctypes.c_int), ('bytes_per_line', ctypes.c_int), ('bits_per_pixel', ctypes.c_int)]


P, U, I, UL = ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong
for name, rueck, arg in [
        ('XOpenDisplay', P, [ctypes.c_char_p]), ('XDefaultScreen', I, [P]), ('XRootWindow', UL, [P, I]),
        ('XDefaultGC', P, [P, I]), ('XWhitePixel', UL, [P, I]), ('XBlackPixel', UL, [P, I]),
        ('XCreateWindow', UL, [P, UL, I, I, U, U, U, I, U, P, UL, ctypes.POINTER(Fensterwerte)]),
        ('XMapRaised', I, [P, UL]), ('XUnmapWindow', I, [P, UL]), ('XSetForeground', I, [P, P, UL]),
        ('XFillRectangle', I, [P, UL, P, I, I, U, U]), ('XDrawString', I, [P, UL, P, I, I, ctypes.c_char_p, I]),
        ('XSync', I, [P, I]), ('XGetImage', ctypes.POINTER(Bild), [P, UL, I, I, U, U, UL, I]),
        ('XFree', I, [P])]:
    f = getattr(X, name)
    f.restype, f.argtypes = rueck, arg

port, passwort, anzahl = sys.argv[1], sys.argv[2], int(sys.argv[3])
neue = sys.argv[4:5] == ['neu']
haupttitel = sys.argv[5] if len(sys.argv) > 5 else None
zufall = random.Random(114)


class Zuschauer(threading.Thread):
    """The VNC client: one update request always outstanding, the picture kept."""

    def __init__(self):
        super().__init__(daemon=True)
        v = rfb.verbinden(port, passwort)
        if v is None:
            raise SystemExit('no VNC session')
        self.s, self.b, self.h = v
        self.s.settimeout(None)
        # 32 bits a pixel, in memory blue, green, red and a pad byte, as the
        # X server's images; raw rectangles only.
        self.s.sendall(struct.pack('!BxxxBBBBHHHBBBxxx', 0, 32, 24, 0, 1, 255, 255, 255, 16, 8, 0))
        self.s.sendall(struct.pack('!BxHi', 2, 1, 0))
        self.bild = bytearray(self.b * self.h * 4)
        self.bilder = 0  # whole updates received
        self.sperre = threading.Condition()
        self.ende = None
        self.s.sendall(struct.pack('!BBHHHH', 3, 0, 0, 0, self.b, self.h))

    def schliessen(self):
        try:
            self.s.shutdown(2)
        except OSError:
            pass
        self.s.close()

    def zeiger(self, x, y, knopf=0):
        self.s.sendall(struct.pack('!BBHH', 5, knopf, x, y))
        time.sleep(0.1)

    def run(self):
        try:
            self.lesen()
        except Exception as e:  # the session's end, whatever ended it
            with self.sperre:
                self.ende = repr(e)
                self.sperre.notify_all()

    def lesen(self):
        lies = lambda n: rfb.lies(self.s, n)
        while True:
            art = lies(1)[0]
            if art == 2:  # bell
                continue
            if art == 3:  # cut text
                lies(3)
                lies(struct.unpack('!I', lies(4))[0])
                continue
            if art != 0:
                raise ValueError('message %d' % art)
            lies(1)
            n = struct.unpack('!H', lies(2))[0]
            self.s.sendall(struct.pack('!BBHHHH', 3, 1, 0, 0, self.b, self.h))
            for _ in range(n):
                x, y, w, h, kodierung = struct.unpack('!HHHHi', lies(12))
                if kodierung != 0:
                    raise ValueError('encoding %d' % kodierung)
                daten = lies(w * h * 4)
                with self.sperre:
                    for r in range(h):
                        a = ((y + r) * self.b + x) * 4
                        self.bild[a:a + w * 4] = daten[r * w * 4:(r + 1) * w * 4]
                    self.sperre.notify_all()
            with self.sperre:
                self.bilder += 1
                self.sperre.notify_all()

    def zeigt(self, x, y, w, h, soll):
        for r in range(h):
            a = ((y + r) * self.b + x) * 4
            z, s = self.bild[a:a + w * 4], soll[r * w * 4:(r + 1) * w * 4]
            if z[0::4] != s[0::4] or z[1::4] != s[1::4] or z[2::4] != s[2::4]:
                return False
        return True

    def warten(self, x, y, w, h, soll, frist):
        """The time the picture shows soll there; None after frist seconds."""
        bis = time.monotonic() + frist
        with self.sperre:
            while not self.zeigt(x, y, w, h, soll):
                if self.ende is not None:
                    raise SystemExit('the VNC session ended: ' + self.ende)
                rest = bis - time.monotonic()
                if rest <= 0:
                    return None
                self.sperre.wait(rest)
        return time.monotonic()


d = X.XOpenDisplay(None)
if not d:
    raise SystemExit('no connection to the display')
schirm = X.XDefaultScreen(d)
wurzel = X.XRootWindow(d, schirm)
gc = X.XDefaultGC(d, schirm)
weiss, schwarz = X.XWhitePixel(d, schirm), X.XBlackPixel(d, schirm)


def fenster(x, y, w, h):
    # Override-redirect: the window manager neither moves nor frames it.
    a = Fensterwerte()
    a.background_pixel = weiss
    a.override_redirect = 1
    return X.XCreateWindow(d, wurzel, x, y, w, h, 0, 0, 1, None, (1 << 1) | (1 << 9), ctypes.byref(a))


def bildschirm(x, y, w, h):
    """The screen's content there, as the X server has it."""
    b = X.XGetImage(d, wurzel, x, y, w, h, ctypes.c_ulong(-1).value, 2)
    if not b or b.contents.bits_per_pixel != 32:
        raise SystemExit('no image of the screen with 32 bits a pixel')
    z = b.contents
    daten = b''.join(ctypes.string_at(z.data + r * z.bytes_per_line, w * 4) for r in range(h))
    X.XFree(ctypes.c_void_p(z.data))
    X.XFree(b)
    return daten


z = Zuschauer()
z.start()
BX, BY, BB, BH = 40, 60, 440, 320
blatt = fenster(BX, BY, BB, BH)
MX, MY, MB, MH = BX + BB - 180, BY + 20, 160, 220
menue = fenster(MX, MY, MB, MH)
X.XMapRaised(d, blatt)
X.XSync(d, 0)
# The picture agrees with the screen there before the first change, also
# when a window of the program came up meanwhile.
for _ in range(30):
    if z.warten(BX, BY, BB, BH, bildschirm(BX, BY, BB, BH), 2) is not None:
        break
else:
    raise SystemExit('the VNC picture did not agree with the screen within 60 s')

def feld(text):
    """A field on the probe's sheet typed into anew: where it lies on the screen."""
    x, y = zufall.randrange(10, 120), zufall.randrange(10, BH - 30)
    X.XSetForeground(d, gc, weiss)
    X.XFillRectangle(d, blatt, gc, x, y, 110, 20)
    X.XSetForeground(d, gc, schwarz)
    X.XDrawString(d, blatt, gc, x + 4, y + 15, text, len(text))
    return BX + x, BY + y, 110, 20


offen = False
verzug = []
for k in range(anzahl):
    # Apart by a little more than a screen poll, at no fixed rhythm.
    time.sleep(zufall.uniform(0.2, 0.6))
    art = ('strich', 'text', 'strich', 'feld', 'strich', 'menue')[k % 6]
    X.XSetForeground(d, gc, schwarz)
    if art == 'strich':
        x, y = zufall.randrange(10, 200), zufall.randrange(10, BH - 10)
        X.XFillRectangle(d, blatt, gc, x, y, 30, 1)
        gebiet = (BX + x, BY + y, 30, 1)
    elif art == 'text':
        x, y = zufall.randrange(10, 200), zufall.randrange(20, BH - 10)
        t = b'%d' % k
        X.XDrawString(d, blatt, gc, x, y, t, len(t))
        gebiet = (BX + x, BY + y - 14, 30, 18)
    elif art == 'feld':
        gebiet = feld(b'%.2f' % (k / 8))
    else:
        if offen:
            X.XUnmapWindow(d, menue)
        else:
            X.XMapRaised(d, menue)
            for i, t in enumerate((b'Neu', b'Laden', b'Speichern', b'Drucken')):
                X.XDrawString(d, menue, gc, 12, 24 + 30 * i, t, len(t))
        offen = not offen
        gebiet = (MX, MY, MB, MH)
    X.XSync(d, 0)
    t0 = time.monotonic()
    t1 = z.warten(*gebiet, bildschirm(*gebiet), 20)
    s = 20.0 if t1 is None else t1 - t0
    verzug.append(s)
    print('%-6s %6.3f s' % (art, s), flush=True)
if neue:
    z.schliessen()
    for k in range(anzahl // 3):
        # A field typed into while no viewer is connected, then a pause.
        gebiet = feld(b'%.2f' % (k / 7))
        X.XSync(d, 0)
        time.sleep(zufall.uniform(2, 8))
        soll = bildschirm(*gebiet)
        neu = Zuschauer()
        t0 = time.monotonic()
        neu.start()
        with neu.sperre:
            while neu.bilder == 0:
                if neu.ende is not None:
                    raise SystemExit('the VNC session ended: ' + neu.ende)
                if time.monotonic() > t0 + 30:
                    raise SystemExit('no first picture within 30 s')
                neu.sperre.wait(1)
            aktuell = neu.zeigt(*gebiet, soll)
        print('neu    %s %6.3f s' % ('aktuell' if aktuell else 'alt', time.monotonic() - t0), flush=True)
        neu.schliessen()


def fenster_des_programms():
    """The program's framed windows: title -> (x, y, width, height)."""
    baum = subprocess.run(['xwininfo', '-root', '-tree'], capture_output=True, text=True).stdout
    return {m.group(1): (int(m.group(4)), int(m.group(5)), int(m.group(2)), int(m.group(3))) for m in re.finditer(
        r'^ {8}0x[0-9a-f]+ "([^"]*)": \([^)]*\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)', baum, re.M)}


if haupttitel:
    # The probe's own windows away: the program's tool bar lies under them.
    X.XUnmapWindow(d, menue)
    X.XUnmapWindow(d, blatt)
    X.XSync(d, 0)
    hx, hy, hb, hh = fenster_des_programms()[haupttitel]
    v = Zuschauer()
    v.start()
    if v.warten(hx, hy, hb, 200, bildschirm(hx, hy, hb, 200), 20) is None:
        raise SystemExit('the top of the main window did not reach the viewer within 20 s')
    # The tool bar: rows below the menu bar whose right half is its grey;
    # its icons lie side by side from its left, the editor's the 15th of 16.
    def grau(x, y):
        i = (y * v.b + x) * 4
        return all(abs(v.bild[i + k] - 192) < 8 for k in range(3))
    with v.sperre:
        zeilen = [y for y in range(hy, hy + 200)
                  if sum(grau(x, y) for x in range(hx + hb // 2, hx + hb - 20, 4)) > hb // 10]
        if not zeilen:
            raise SystemExit('no tool bar in the picture')
        ly = (zeilen[0] + zeilen[-1]) // 2
        bunt = [x for x in range(hx, hx + hb // 2) if not grau(x, ly)]
    breite = (bunt[-1] - bunt[0] + 1) / 16
    ix = int(bunt[0] + breite * 14.5)
    vorher = set(fenster_des_programms())
    v.zeiger(ix, ly)
    v.zeiger(ix, ly, 1)
    v.zeiger(ix, ly, 0)
    bis = time.monotonic() + 20
    while not set(fenster_des_programms()) - vorher:
        if time.monotonic() > bis:
            raise SystemExit('no icon bar of the drawing editor after a click at %d,%d' % (ix, ly))
        time.sleep(0.2)
    print('editor switched on by its icon at %d,%d' % (ix, ly), flush=True)
    status = (hx + 4, hy + hh - 18, hb // 2, 14)
    for k in range(anzahl // 3):
        time.sleep(zufall.uniform(0.2, 0.6))
        vorher = bildschirm(*status)
        x, y = zufall.randrange(hx + 100, hx + hb // 2), zufall.randrange(hy + 200, hy + hh // 2)
        bis = time.monotonic() + 10
        i = 0
        while bildschirm(*status) == vorher:
            if time.monotonic() > bis:
                raise SystemExit('the status line showed no new coordinates within 10 s')
            # By the viewer, as a user moves it.
            v.s.sendall(struct.pack('!BBHH', 5, 0, x + 3 * i, y + 2 * i))
            i += 1
            time.sleep(0.03)
        t0 = time.monotonic()
        t1 = v.warten(*status, bildschirm(*status), 20)
        s = 20.0 if t1 is None else t1 - t0
        verzug.append(s)
        print('%-6s %6.3f s' % ('status', s), flush=True)
print(' '.join('%.3f' % s for s in sorted(verzug)))
