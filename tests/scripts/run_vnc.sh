#!/usr/bin/env bash
# scripts/run.sh without a display: it starts the program on a virtual display
# served over VNC on 127.0.0.1, a VNC client takes a picture showing the sheet,
# and both servers stop on Ctrl+C and when the program ends.
# run_vnc.sh <program binary> <data file> <picture folder>
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
programm="$1" datei="$2" bilder="$3"
for werkzeug in Xvfb x11vnc xauth vncsnapshot djpeg setsid; do
  command -v "$werkzeug" >/dev/null || { echo "SKIP: $werkzeug missing"; exit 77; }
done
mkdir -p "$bilder"
ordner="$(mktemp -d "${TMPDIR:-/tmp}/tvk-vnctest-XXXXXX")"
lauf_pid=""
ende() {
  [ -n "$lauf_pid" ] && kill -KILL -- "-$lauf_pid" 2>/dev/null
  rm -rf "$ordner"
}
trap ende EXIT
fehler() { echo "FAIL: $*"; cat "$ordner/lauf.log" 2>/dev/null; exit 1; }

# Starts run.sh in a session of its own (as a terminal would) without any
# display; the settings store goes to the test's folder.
# starten [<width>x<height> [dpi]]
starten() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$ordner/config" \
    XDG_RUNTIME_DIR="$ordner" ASAN_OPTIONS=detect_leaks=0 TVK_PROGRAMM="$programm" TVK_BILDSCHIRM="${1:-1280x900}" \
    TVK_DPI="${2:-}" setsid "$ROOT/scripts/run.sh" "$datei" >"$ordner/lauf.log" 2>&1 &
  lauf_pid=$!
  zeile=""
  for _ in $(seq 300); do
    zeile="$(grep -m1 'ssh -N -L' "$ordner/lauf.log" 2>/dev/null)" && break
    kill -0 "$lauf_pid" 2>/dev/null || fehler "run.sh ended before it offered VNC"
    sleep 0.1
  done
  [ -n "$zeile" ] || fehler "no connect line"
  port="$(sed -n 's/.*ssh -N -L \([0-9]*\):127\.0\.0\.1:\([0-9]*\) .*/\2/p' <<<"$zeile")"
  [ -n "$port" ] || fehler "no port in: $zeile"
  echo "run.sh: $zeile"
}

# The servers of the run: x11vnc, Xvfb and the window manager under run.sh.
diener() { pgrep -s "$lauf_pid" -x 'Xvfb|x11vnc|twm' | sort; }

# A process that runs (a zombie has ended).
lebt() {
  local s
  s="$(ps -o stat= -p "$1" 2>/dev/null)" && [[ $s != Z* ]]
}

# Both servers gone, the display's socket and the port closed.
aufgeraeumt() {
  local pids="$1"
  for _ in $(seq 100); do
    local rest=""
    for p in $pids; do lebt "$p" && rest="$rest $p"; done
    [ -z "$rest" ] && ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# --- First run: connect, picture, Ctrl+C.
starten
pids="$(diener)"
[ "$(wc -w <<<"$pids")" -eq 3 ] || fehler "expected Xvfb, x11vnc and twm, found: $pids"
# Only the loopback interface listens.
if command -v ss >/dev/null; then
  ss -ltnH "sport = :$port" | awk '{print $4}' | grep -Ev '^(127\.0\.0\.1|\[::1\]):' && fehler "VNC listens beyond the loopback interface"
fi

# blattbild <picture file>: waits until the picture over VNC shows the sheet.
# The program needs a moment to load the data set and paint the sheet.
# blattbild <picture file> [least soil pixels]
blattbild() {
  local bild="$1" boden
  for _ in $(seq 60); do
    rm -f "$bild"
    vncsnapshot -quiet -allowblank "127.0.0.1::$port" "$bild" >/dev/null 2>&1
    if [ -s "$bild" ]; then
      djpeg -pnm "$bild" >"$ordner/bild.ppm"
      # The soil of the system drawing is a light yellow (255, 255, 220): the
      # sheet with its drawing is on the screen.
      boden="$(python3 - "$ordner/bild.ppm" <<'EOF'
import sys
d = open(sys.argv[1], 'rb').read()
teile = d.split(maxsplit=4)
w, h = int(teile[1]), int(teile[2])
px = teile[4][-w * h * 3:]
n = sum(1 for i in range(0, len(px), 3) if px[i] > 235 and px[i + 1] > 235 and 195 < px[i + 2] < 235)
print(n)
EOF
)"
      [ "$boden" -gt "${2:-5000}" ] && return 0
    fi
    sleep 1
  done
  return 1
}

bild="$bilder/run_vnc.jpg"
blattbild "$bild" || fehler "the picture over VNC shows no sheet ($bild)"
echo "picture over VNC: $bild"

# Title bars of run.sh's window manager (its own colour in run.sh's twmrc):
# rows with a long run of that colour, counted as separate bands.
# titelbaender <ppm picture>
titelbaender() {
  python3 - "$1" <<'EOF'
import sys
d = open(sys.argv[1], 'rb').read()
teile = d.split(maxsplit=4)
w, h = int(teile[1]), int(teile[2])
px = teile[4][-w * h * 3:]
def titel(i):
    r, g, b = px[i], px[i + 1], px[i + 2]
    return abs(r - 0x2a) < 24 and abs(g - 0x4f) < 24 and abs(b - 0x8f) < 24
zeilen = []
for y in range(h):
    lauf = best = 0
    for x in range(w):
        lauf = lauf + 1 if titel((y * w + x) * 3) else 0
        best = max(best, lauf)
    zeilen.append(best > 120)
# A title bar's pattern splits it into stripes: rows close together are one band.
print(sum(1 for y in range(h) if zeilen[y] and not any(zeilen[max(0, y - 30):y])))
EOF
}
vorher="$(titelbaender "$ordner/bild.ppm")"
# The main window's frame lies inside the screen, its title bar with it: the
# title colour across most of the width in the picture's top rows.
oben="$(python3 - "$ordner/bild.ppm" <<'EOF'
import sys
d = open(sys.argv[1], 'rb').read()
teile = d.split(maxsplit=4)
w, h = int(teile[1]), int(teile[2])
px = teile[4][-w * h * 3:]
def titel(i):
    return abs(px[i] - 0x2a) < 24 and abs(px[i + 1] - 0x4f) < 24 and abs(px[i + 2] - 0x8f) < 24
print(sum(1 for y in range(min(h, 40)) if sum(titel((y * w + x) * 3) for x in range(w)) > w // 2))
EOF
)"
[ "$oben" -ge 15 ] || fehler "the main window's title bar is not on the screen ($bild, $oben rows of it)"

# A user over VNC: the pointer on the sheet, Ctrl+O opens the file dialog,
# which the window manager gives a title bar of its own.
python3 - "$port" <<'EOF' || fehler "no VNC session for the keys"
import socket, struct, sys, time
s = socket.create_connection(('127.0.0.1', int(sys.argv[1])), timeout=10)
def lies(n):
    b = b''
    while len(b) < n:
        t = s.recv(n - len(b))
        if not t: raise SystemExit(1)
        b += t
    return b
lies(12)
s.sendall(b'RFB 003.008\n')
arten = lies(lies(1)[0])
if 1 not in arten: raise SystemExit(1)
s.sendall(b'\x01')
if struct.unpack('!I', lies(4))[0] != 0: raise SystemExit(1)
s.sendall(b'\x01')
kopf = lies(24)
breite, hoehe = struct.unpack('!HH', kopf[:4])
lies(struct.unpack('!I', kopf[20:24])[0])
s.sendall(struct.pack('!BBHH', 5, 0, breite // 2, hoehe // 2))
time.sleep(0.5)
def taste(sym, unten):
    s.sendall(struct.pack('!BBxxI', 4, unten, sym))
    time.sleep(0.1)
taste(0xFFE3, 1)  # Control_L
taste(ord('o'), 1)
taste(ord('o'), 0)
taste(0xFFE3, 0)
time.sleep(0.5)
s.close()
EOF
bild="$bilder/run_vnc_dialog.jpg"
baender=0
for _ in $(seq 20); do
  rm -f "$bild"
  vncsnapshot -quiet -allowblank "127.0.0.1::$port" "$bild" >/dev/null 2>&1
  if [ -s "$bild" ]; then
    djpeg -pnm "$bild" >"$ordner/bild.ppm"
    baender="$(titelbaender "$ordner/bild.ppm")"
    [ "$baender" -gt "$vorher" ] && break
  fi
  sleep 1
done
[ "$baender" -gt "$vorher" ] || fehler "no dialog with a title bar over VNC ($bild, $baender title bars, $vorher before)"
echo "dialog with its title bar over VNC: $bild"

kill -INT -- "-$lauf_pid"
wait "$lauf_pid"
status=$?
[ "$status" -ne 0 ] || fehler "Ctrl+C should not end as success"
aufgeraeumt "$pids" || fehler "servers still running after Ctrl+C"
lauf_pid=""

# --- A 3840 x 2160 display whose desktop is scaled to 200 % (Xft.dpi 192):
# the program starts, paints the sheet and ends on Ctrl+C.
starten 3840x2160 192
bild="$bilder/run_vnc_192dpi.jpg"
blattbild "$bild" || fehler "the picture over VNC at 192 dpi shows no sheet ($bild)"
# The tool bar is drawn at twice its height: the desktop's scale reached the program.
leiste="$(python3 - "$ordner/bild.ppm" <<'EOF'
import sys
d = open(sys.argv[1], 'rb').read()
teile = d.split(maxsplit=4)
w, h = int(teile[1]), int(teile[2])
px = teile[4][-w * h * 3:]
# Rows near the top whose right half is the bar's grey (192, 192, 192).
n = 0
for y in range(min(h, 300)):
    zeile = px[(y * w + w // 2) * 3:(y * w + w) * 3]
    grau = sum(1 for i in range(0, len(zeile), 3) if all(abs(zeile[i + k] - 192) < 12 for k in range(3)))
    n += grau > len(zeile) // 6
print(n)
EOF
)"
[ "$leiste" -ge 40 ] || fehler "the tool bar is $leiste pixels high at 192 dpi, not scaled ($bild)"
echo "picture over VNC at 192 dpi: $bild (tool bar $leiste pixels high)"
kill -INT -- "-$lauf_pid"
wait "$lauf_pid"
lauf_pid=""

# --- Second run: the program ends by itself; the servers go with it.
starten
pids="$(diener)"
prog="$(pgrep -s "$lauf_pid" -x "$(basename "$programm")" | head -n1)"
[ -n "$prog" ] || fehler "program not found"
kill -TERM "$prog"
for _ in $(seq 100); do kill -0 "$lauf_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$lauf_pid" 2>/dev/null && fehler "run.sh still running after the program ended"
aufgeraeumt "$pids" || fehler "servers still running after the program ended"
lauf_pid=""
echo "OK"
