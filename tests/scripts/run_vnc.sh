#!/usr/bin/env bash
# scripts/run.sh without a display: it starts the program on a virtual display
# served over VNC on 127.0.0.1 behind a password of the run, a VNC client takes
# a picture showing the sheet, and both servers stop on Ctrl+C and when the
# program ends.
# run_vnc.sh <program binary> <data file> <picture folder>
# run_vnc.sh <program binary> <data file> - <starts>: starts run.sh that many
#   times in a row, each time the main window's frame on the screen, then ends
#   it by INT, TERM or HUP to the script in turn.
# run_vnc.sh <program binary> <data file> --spaet: run.sh with servers that
#   come up late (the VNC server's output file, the X server's display), with
#   an X server that fails at once on the first display number, and with a
#   program whose process comes late to its exec.
# run_vnc.sh <program binary> <data file> --gleichzeitig <rounds> <at once>:
#   that many run.sh at once, round after round; each offers VNC or names
#   why it ended.
# run_vnc.sh <program binary> <data file> --verzug: run.sh beside a busy loop
#   on every core; changes drawn on its display reach a VNC client at once.
# run_vnc.sh <program binary> <data file> --fokus: keys over VNC after clicks
#   where the frame takes none, and in dialogs that open away from the pointer.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
programm="$1" datei="$2" bilder="$3" starts="${4:-}"
for werkzeug in Xvfb x11vnc xauth vncsnapshot djpeg setsid xwininfo openssl; do
  command -v "$werkzeug" >/dev/null || { echo "SKIP: $werkzeug missing" >&2; exit 77; }
done
ordner="$(mktemp -d "${TMPDIR:-/tmp}/tvk-vnctest-XXXXXX")" || { echo "FAIL: no temporary folder" >&2; exit 1; }
lauf_pid=""
laeufe=()
# Processes of the test itself, outside run.sh: its own X server, the program
# and the window manager.
eigene=()
fehlgrund=""
ende() {
  local status=$? p
  # Every end says why on stderr: a check that failed said it already.
  if [ "$status" -ne 0 ] && [ -z "$fehlgrund" ]; then
    echo "FAIL: run_vnc.sh stopped unexpectedly (status $status)" >&2
    zeigen
  fi
  for p in "${eigene[@]}"; do kill -TERM "$p" 2>/dev/null; done
  # run.sh ends the program and its servers on TERM; KILL only if it hangs,
  # which would leave the display's lock behind.
  for p in $lauf_pid "${laeufe[@]}"; do kill -TERM "$p" 2>/dev/null; done
  for p in $lauf_pid "${laeufe[@]}" "${eigene[@]}"; do
    for _ in $(seq 50); do lebt "$p" || break; sleep 0.1; done
    kill -KILL -- "-$p" 2>/dev/null || kill -KILL "$p" 2>/dev/null
  done
  rm -rf "$ordner"
}
trap ende EXIT

# A process that runs (a zombie has ended).
lebt() {
  local s
  s="$(ps -o stat= -p "$1" 2>/dev/null)" && [[ $s != Z* ]]
}
# wie <status>: how a process ended, by the status the shell gives for it.
wie() {
  local signal
  if [ "$1" -gt 128 ] && signal="$(kill -l "$1" 2>/dev/null)"; then echo "status $1, signal SIG$signal"; else echo "status $1"; fi
}

# The run that a failure shows: its name, pid and output files (the program's
# own output is in them: its messages, Qt's, the sanitizers' reports), its
# status once the script has waited for it; and the logs of servers beside it.
zeigen_name="" zeigen_pid="" zeigen_status="" zeigen_dateien=() zeigen_auch=()
beobachten() {
  zeigen_name="$1" zeigen_pid="$2" zeigen_status=""
  shift 2
  zeigen_dateien=("$@") zeigen_auch=()
}
zeigen() {
  local stand="" d
  [ -n "$zeigen_name" ] || return 0
  if [ -n "$zeigen_status" ]; then
    stand="ended with $(wie "$zeigen_status")"
  elif [ -n "$zeigen_pid" ] && lebt "$zeigen_pid"; then
    stand="still running"
  elif [ -n "$zeigen_pid" ]; then
    wait "$zeigen_pid" 2>/dev/null
    zeigen_status=$?
    stand="ended with $(wie "$zeigen_status")"
  fi
  echo "--- $zeigen_name${stand:+ ($stand)}, its output:" >&2
  for d in "${zeigen_dateien[@]}"; do cat "$d" >&2 2>/dev/null || echo "(no file $(basename "$d"))" >&2; done
  for d in "${zeigen_auch[@]}"; do
    echo "--- $(basename "$d"):" >&2
    cat "$d" >&2 2>/dev/null
  done
  echo "---" >&2
}
fehler() {
  fehlgrund="$*"
  echo "FAIL: $*" >&2
  zeigen
  exit 1
}

# An RFB client of the tests: rfb.verbinden(port, password or None) returns
# the socket and the screen's width and height after the handshake, or None
# where the server refuses.
cat >"$ordner/rfb.py" <<'EOF'
import socket, struct, subprocess

def lies(s, n):
    b = b''
    while len(b) < n:
        t = s.recv(n - len(b))
        if not t:
            raise EOFError
        b += t
    return b

def des(passwort, daten):
    # VNC authentication: the challenge in DES with the password as the key,
    # each key byte's bits in reverse order.
    k = bytes(int(format(c, '08b')[::-1], 2) for c in passwort.encode()[:8].ljust(8, b'\0'))
    return subprocess.run(['openssl', 'enc', '-des-ecb', '-nopad', '-K', k.hex(), '-provider', 'legacy',
                           '-provider', 'default'], input=daten, capture_output=True, check=True).stdout

def verbinden(port, passwort):
    s = socket.create_connection(('127.0.0.1', int(port)), timeout=10)
    try:
        lies(s, 12)
        s.sendall(b'RFB 003.008\n')
        arten = lies(s, lies(s, 1)[0])
        if passwort is None:
            s.sendall(b'\x01')
        else:
            if 2 not in arten:
                return None
            s.sendall(b'\x02')
            s.sendall(des(passwort, lies(s, 16)))
        if struct.unpack('!I', lies(s, 4))[0] != 0:
            return None
        s.sendall(b'\x01')
        kopf = lies(s, 24)
        lies(s, struct.unpack('!I', kopf[20:24])[0])
        return (s, *struct.unpack('!HH', kopf[:4]))
    except (EOFError, ConnectionError, socket.timeout):
        return None
EOF

# Starts run.sh in a session of its own (as a terminal would) without any
# display, Ctrl+C not ignored as it would be for a command started with "&";
# the settings store goes to the test's folder.
# starten [<width>x<height> [dpi]]
starten() {
  env --default-signal=INT -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$ordner/config" \
    XDG_RUNTIME_DIR="$ordner" ASAN_OPTIONS=detect_leaks=0 TVK_PROGRAMM="$programm" TVK_BILDSCHIRM="${1:-1280x900}" \
    TVK_DPI="${2:-}" setsid "$ROOT/scripts/run.sh" "$datei" >"$ordner/lauf.log" 2>&1 &
  lauf_pid=$!
  beobachten "run.sh with the program" "$lauf_pid" "$ordner/lauf.log"
  zeile=""
  for _ in $(seq 600); do
    zeile="$(grep -m1 'ssh -N -L' "$ordner/lauf.log" 2>/dev/null)" && break
    kill -0 "$lauf_pid" 2>/dev/null || fehler "run.sh ended before it offered VNC"
    sleep 0.1
  done
  [ -n "$zeile" ] || fehler "no connect line"
  port="$(sed -n 's/.*ssh -N -L \([0-9]*\):127\.0\.0\.1:\([0-9]*\) .*/\2/p' <<<"$zeile")"
  [ -n "$port" ] || fehler "no port in: $zeile"
  passwort="$(sed -n 's/.*, password \([A-Za-z0-9]*\) (also in \(.*\) for -passwd).*/\1/p' <<<"$zeile")"
  passwortdatei="$(sed -n 's/.*, password \([A-Za-z0-9]*\) (also in \(.*\) for -passwd).*/\2/p' <<<"$zeile")"
  [ "${#passwort}" -eq 8 ] || fehler "no password in: $zeile"
  # run.sh removes the file as it ends: an end right after the offer is named as such.
  if [ ! -f "$passwortdatei" ]; then
    lebt "$lauf_pid" || fehler "run.sh ended right after it offered VNC"
    fehler "no password file $passwortdatei"
  fi
  echo "run.sh: $zeile"
}

# The servers of the run: x11vnc, Xvfb and the window manager under run.sh.
diener() { pgrep -s "$lauf_pid" -x 'Xvfb|x11vnc|twm' | sort; }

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

# The private display of the run, as its X server was started.
anzeige() {
  local xvfb
  xvfb="$(pgrep -s "$lauf_pid" -x Xvfb | head -n1)"
  [ -n "$xvfb" ] || return 1
  x_pid="$xvfb"
  mapfile -d '' -t xvfb_args <"/proc/$xvfb/cmdline"
  x_anzeige="${xvfb_args[1]}"
  x_auth=""
  for i in "${!xvfb_args[@]}"; do [ "${xvfb_args[$i]}" = -auth ] && x_auth="${xvfb_args[$((i + 1))]}"; done
  [ -n "$x_auth" ]
}

# rahmen: the frame that the window manager put around the main window (the
# window named after the data file), printed as "<width>x<height>+<x>+<y>" with
# the frame's border; fails while the window has no frame yet.
rahmen() {
  DISPLAY="$x_anzeige" XAUTHORITY="$x_auth" python3 - "$(basename "$datei")" <<'EOF'
import re, subprocess, sys
def xwininfo(*a):
    return subprocess.run(['xwininfo', *a], capture_output=True, text=True).stdout
oben = None
for zeile in xwininfo('-root', '-tree').splitlines():
    m = re.match(r'( +)(0x[0-9a-f]+) (.*)', zeile)
    if not m: continue
    if len(m.group(1)) == 5: oben = m.group(2)
    elif len(m.group(1)) == 8 and m.group(3).startswith('"%s": ' % sys.argv[1]): break
else:
    raise SystemExit(1)
w = {k: int(v) for k, v in re.findall(r'(Absolute upper-left [XY]|Width|Height|Border width): +(-?\d+)', xwininfo('-id', oben))}
r = w['Border width']
print('%dx%d+%d+%d' % (w['Width'] + 2 * r, w['Height'] + 2 * r, w['Absolute upper-left X'], w['Absolute upper-left Y']))
EOF
}

# rahmen_im_bild <width>x<height> <tries> <pid>: waits until the main window's
# frame lies on the screen of that size, its title bar with it; no longer than
# the process of that pid (the program, or run.sh with it) runs.
rahmen_im_bild() {
  local b="${1%x*}" h="${1#*x}" r="" x y rb rh
  for _ in $(seq "$2"); do
    if r="$(rahmen)"; then
      IFS='x+' read -r rb rh x y <<<"$r"
      [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + rb)) -le "$b" ] && [ $((y + rh)) -le "$h" ] && { echo "$r"; return 0; }
    fi
    lebt "$3" || { echo "${r:-no frame}, the program having ended"; return 1; }
    sleep 0.1
  done
  echo "${r:-no frame}"
  return 1
}

# --- run.sh's own starts, with a stand-in for the program: each start offers
# VNC or says why it ended, and every end says why on stderr.
# im_hintergrund <name> [VAR=value...]: run.sh in a session of its own, its
# output in <name>.out and <name>.err; its pid is added to laeufe.
im_hintergrund() {
  local name="$1"
  shift
  mkdir -p "$ordner/$name"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$ordner/$name" XDG_RUNTIME_DIR="$ordner/$name" \
    TVK_PROGRAMM="$ordner/platzhalter" "$@" setsid "$ROOT/scripts/run.sh" "$datei" \
    >"$ordner/$name.out" 2>"$ordner/$name.err" &
  laeufe+=("$!")
}
# angeboten <name> <pid>: waits until run.sh offers VNC (true) or ends (false).
angeboten() {
  for _ in $(seq 600); do
    grep -q 'ssh -N -L' "$ordner/$1.out" 2>/dev/null && return 0
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  grep -q 'ssh -N -L' "$ordner/$1.out" 2>/dev/null
}
# pruefen <name> <pid>: the start offered VNC and ends on TERM with all it
# started, saying so, or it ended by itself and said why; no noise of the
# shell on stderr. Sets ergebnis to "angeboten" or "versagt", or fails.
pruefen() {
  local name="$1" pid="$2" status grund
  ergebnis=""
  beobachten "run.sh $name" "$pid" "$ordner/$name.out" "$ordner/$name.err"
  if angeboten "$name" "$pid"; then
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    zeigen_status=$status
    [ "$status" -eq 143 ] || fehler "$name: run.sh ended with $status on SIGTERM, not 143: $(cat "$ordner/$name.err")"
    grund="$(grep -v '^No window manager' "$ordner/$name.err")"
    [ "$grund" = "SIGTERM: stopping the program, the virtual display and the VNC server." ] ||
      fehler "$name: on SIGTERM run.sh wrote: $grund"
    ergebnis=angeboten
  else
    wait "$pid"
    status=$?
    zeigen_status=$status
    [ "$status" -ne 0 ] || fehler "$name: run.sh ended with 0 before it offered VNC"
    [ -s "$ordner/$name.err" ] || fehler "$name: run.sh ended with $status before it offered VNC and said nothing"
    echo "$name: run.sh ended with $status before it offered VNC: $(cat "$ordner/$name.err")"
    ergebnis=versagt
  fi
  ! grep -q 'No record of process\|wait_for' "$ordner/$name.err" || fehler "$name: noise of the shell: $(cat "$ordner/$name.err")"
  for _ in $(seq 50); do pgrep -s "$pid" >/dev/null || break; sleep 0.1; done
  ! pgrep -s "$pid" >/dev/null || fehler "$name: still running after run.sh: $(pgrep -a -s "$pid")"
}
if [ "$bilder" = --spaet ] || [ "$bilder" = --gleichzeitig ]; then
  printf '#!/bin/sh\nexec sleep 600\n' >"$ordner/platzhalter"
  chmod +x "$ordner/platzhalter"
fi

# Servers that come up late, as on a busy machine: the file that the VNC
# server's output goes to appears two seconds after the server's start; the
# X server takes its display seven seconds late. Wrappers stand in front of
# the real servers on PATH.
if [ "$bilder" = --spaet ]; then
  x11vnc_echt="$(command -v x11vnc)" xvfb_echt="$(command -v Xvfb)"
  mkdir -p "$ordner/spaet_x11vnc" "$ordner/spaet_xvfb"
  cat >"$ordner/spaet_x11vnc/x11vnc" <<WRAP
#!/bin/bash
for a; do [ "\$a" = -storepasswd ] && exec "$x11vnc_echt" "\$@"; done
aus="\$(readlink /proc/\$\$/fd/1)"
rm -f "\$aus"
sleep 2
exec "$x11vnc_echt" "\$@" >"\$aus"
WRAP
  cat >"$ordner/spaet_xvfb/Xvfb" <<WRAP
#!/bin/bash
sleep 7
exec "$xvfb_echt" "\$@"
WRAP
  # An X server that fails at once on the first number, leaving no lock (as
  # one that cannot make its socket does): run.sh goes on to the next number.
  mkdir -p "$ordner/xvfb_versagt"
  cat >"$ordner/xvfb_versagt/Xvfb" <<WRAP
#!/bin/bash
[ -e "$ordner/xvfb_versagt/einmal" ] && exec "$xvfb_echt" "\$@"
touch "$ordner/xvfb_versagt/einmal"
echo "Fatal server error: Cannot establish any listening sockets" >&2
exit 1
WRAP
  chmod +x "$ordner/spaet_x11vnc/x11vnc" "$ordner/spaet_xvfb/Xvfb" "$ordner/xvfb_versagt/Xvfb"
  for fall in spaet_x11vnc spaet_xvfb xvfb_versagt; do
    im_hintergrund "$fall" PATH="$ordner/$fall:$PATH"
    pruefen "$fall" "${laeufe[-1]}"
    [ "$ergebnis" = angeboten ] || fehler "$fall: no VNC"
    laeufe=()
    echo "$fall: VNC offered, SIGTERM ended it"
  done
  # A program that ignores TERM, as a server may be too slow to end on a
  # busy machine: the KILL after the grace ends it, without a word of the
  # shell about it.
  mkdir -p "$ordner/stur"
  printf '#!/bin/sh\ntrap "" TERM\nexec sleep 600\n' >"$ordner/stur/platzhalter"
  chmod +x "$ordner/stur/platzhalter"
  im_hintergrund stur TVK_PROGRAMM="$ordner/stur/platzhalter"
  pruefen stur "${laeufe[-1]}"
  [ "$ergebnis" = angeboten ] || fehler "stur: no VNC"
  laeufe=()
  echo "program that ignores TERM: ended by KILL, quietly"
  # A program whose process takes a while to come to its exec (a long PATH to
  # search for it): the TERM right after the offer meets that process before
  # its exec, and it ends of the signal with the rest. The stand-in notes its
  # start; a round whose TERM came after it is run again, three at most.
  mkdir -p "$ordner/langsam"
  printf '#!/bin/sh\n: >"%s"\nexec sleep 600\n' "$ordner/langsam/gestartet" >"$ordner/langsam/platzhalter"
  chmod +x "$ordner/langsam/platzhalter"
  umweg="$(printf '/-%.0s:' $(seq 30000))"
  for runde in 1 2 3; do
    rm -f "$ordner/langsam/gestartet"
    im_hintergrund "langsam$runde" PATH="$umweg$ordner/langsam:$PATH" TVK_PROGRAMM=platzhalter
    pruefen "langsam$runde" "${laeufe[-1]}"
    [ "$ergebnis" = angeboten ] || fehler "langsam$runde: no VNC"
    laeufe=()
    if [ ! -e "$ordner/langsam/gestartet" ]; then
      echo "slow start, round $runde: SIGTERM met the program before its exec and ended it"
      break
    fi
    echo "slow start, round $runde: the program had started when SIGTERM came"
  done
  echo "OK"
  exit 0
fi

# Several starts at once, round after round, racing each other for display
# numbers and ports.
if [ "$bilder" = --gleichzeitig ]; then
  runden="$4" zugleich="$5" angebote=0 versagt=0
  for r in $(seq "$runden"); do
    laeufe=()
    for i in $(seq "$zugleich"); do im_hintergrund "r$r-$i"; done
    for i in $(seq "$zugleich"); do
      pruefen "r$r-$i" "${laeufe[$((i - 1))]}"
      if [ "$ergebnis" = angeboten ]; then angebote=$((angebote + 1)); else versagt=$((versagt + 1)); fi
    done
    laeufe=()
    echo "round $r: $angebote starts offered VNC, $versagt said why they ended without"
  done
  echo "OK"
  exit 0
fi

# blattbild <picture file>: waits until the picture over VNC shows the sheet.
# The program needs a moment to load the data set and paint the sheet.
# blattbild <picture file> [least soil pixels]
blattbild() {
  local bild="$1" boden
  for _ in $(seq 60); do
    rm -f "$bild"
    vncsnapshot -quiet -allowblank -passwd "$passwortdatei" "127.0.0.1::$port" "$bild" </dev/null >/dev/null 2>&1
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

# --- Changes on the display reach a VNC client at once, also on a busy
# machine: a busy loop on every core beside run.sh, the program on the
# display at run.sh's own size, and a probe that draws on the display and
# times each change until the client's picture shows it: strokes one pixel
# row high (the few rows of a small text), short texts, fields typed into,
# a menu opened and closed. Each within a second, but for at most one (a
# moment when the machine gave the servers no time at all); and half of the
# strokes within 0.3 s, where a server that only polls its copy of the screen
# finds one after more than half a second as a rule, often only after more
# than one. Then new connections, each after a pause without a viewer in
# which a field changed: the first picture of each shows the field as it is
# (a server that compares its copy with the display only while a viewer is
# connected shows it as it was when the last viewer left). Last, the drawing
# editor on, the pointer moved on the sheet under a connected viewer: the
# status line's coordinates reach it within a second as well.
if [ "$bilder" = --verzug ]; then
  python3 -c 'import ctypes; ctypes.CDLL("libX11.so.6")' 2>/dev/null || { echo "SKIP: no libX11 for python3" >&2; exit 77; }
  for _ in $(seq "$(nproc)"); do
    sh -c 'while :; do :; done' &
    eigene+=("$!")
  done
  starten 1600x1000
  anzeige || fehler "no X server of the run"
  # The program's sheet on the screen first: its window comes up over all.
  blattbild "$ordner/blatt.jpg" || fehler "the picture over VNC shows no sheet"
  aenderungen=36 neue_soll=12
  PYTHONPATH="$ordner" DISPLAY="$x_anzeige" XAUTHORITY="$x_auth" \
    python3 "$ROOT/tests/scripts/vnc_verzug.py" "$port" "$passwort" "$aenderungen" neu "$(basename "$datei")" >"$ordner/verzug.log" 2>&1 ||
    fehler "the probe of the display failed: $(cat "$ordner/verzug.log")"
  cat "$ordner/verzug.log"
  # verzug <kind or .>: the lags of those changes, sorted.
  verzug() { awk -v a="$1" 'NF == 3 && $3 == "s" && (a == "." || $1 == a) { print $2 }' "$ordner/verzug.log" | sort -n; }
  # Then as many moves of the pointer as a third of the changes, each giving
  # the status line new coordinates.
  aenderungen=$((aenderungen + aenderungen / 3))
  [ "$(verzug . | wc -l)" -eq "$aenderungen" ] || fehler "the probe timed $(verzug . | wc -l) changes, not $aenderungen"
  spaet="$(verzug . | awk '$1 > 1.0' | wc -l)"
  mapfile -t striche < <(verzug strich)
  mitte="${striche[$((${#striche[@]} / 2))]}"
  echo "over VNC: $spaet of $aenderungen changes later than 1 s, the latest after $(verzug . | tail -n1) s; half of the strokes within $mitte s"
  [ "$spaet" -le 1 ] || fehler "$spaet of $aenderungen changes on the display reached the VNC client later than 1 s"
  neue="$(grep -c '^neu ' "$ordner/verzug.log")"
  [ "$neue" -eq "$neue_soll" ] || fehler "the probe made $neue new connections, not $neue_soll"
  grep -q '^neu *alt' "$ordner/verzug.log" && fehler "a new VNC connection's first picture showed a field as it was before a pause"
  awk -v m="$mitte" 'BEGIN { exit !(m <= 0.3) }' || fehler "half of the strokes reached the VNC client only within $mitte s"
  echo "OK"
  exit 0
fi

# --- A user over VNC: a click on the tool bar beside its icons or on the
# status line leaves the keys with the sheet (F5 opens its dialog); dialogs
# and boxes that open away from the resting pointer take Return; Ctrl+Q ends
# the program, and run.sh ends after it with status 0 and no word of a lost
# display connection.
if [ "$bilder" = --fokus ]; then
  starten 1600x1000
  anzeige || fehler "no X server of the run"
  blattbild "$ordner/blatt.jpg" || fehler "the picture over VNC shows no sheet"
  PYTHONPATH="$ordner" DISPLAY="$x_anzeige" XAUTHORITY="$x_auth" \
    python3 "$ROOT/tests/scripts/vnc_fokus.py" "$port" "$passwort" "$(basename "$datei")" >"$ordner/fokus.log" 2>&1 ||
    fehler "keys over VNC: $(cat "$ordner/fokus.log")"
  cat "$ordner/fokus.log"
  for _ in $(seq 100); do lebt "$lauf_pid" || break; sleep 0.1; done
  lebt "$lauf_pid" && fehler "run.sh still running 10 s after Ctrl+Q"
  wait "$lauf_pid"
  zeigen_status=$?
  [ "$zeigen_status" -eq 0 ] || fehler "run.sh ended with $(wie "$zeigen_status") after Ctrl+Q"
  grep -q "X connection\|connection to :" "$ordner/lauf.log" && fehler "a display connection was lost at the end"
  lauf_pid=""
  echo "OK"
  exit 0
fi

# --- Starts in a row: each time the main window's frame, title bar and all, on
# the screen; INT, TERM and HUP to run.sh end the program and its servers at
# once and leave no lock or socket of the display.
if [ -n "$starts" ]; then
  # First the order that run.sh makes rare: the window manager frames the
  # main window only after the program has shown it. The display is set up
  # as run.sh sets up its own: the cookie in the authority file before the
  # server reads it, and no reset. Without -noreset the server resets each
  # time its last client goes (here each poll below), and a reset closes
  # every connection, one still in its set-up too: the program's start then
  # finds no display, which Qt answers with an abort. The server takes a
  # free number itself, so the cookie holds for any display (a wildcard).
  export XAUTHORITY="$ordner/Xauthority"
  touch "$XAUTHORITY"
  printf 'ffff 0000  0000  0012 %s 0010 %s\n' "$(printf MIT-MAGIC-COOKIE-1 | od -An -tx1 | tr -d ' \n')" \
    "$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')" | xauth -q nmerge - || fehler "no cookie in $XAUTHORITY"
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset -auth "$XAUTHORITY" 3>"$ordner/nummer" \
    >"$ordner/xvfb.log" 2>&1 &
  eigener_x=$!
  eigene+=("$eigener_x")
  beobachten "Xvfb" "$eigener_x" "$ordner/xvfb.log"
  for _ in $(seq 300); do [ -s "$ordner/nummer" ] && break; lebt "$eigener_x" || break; sleep 0.1; done
  [ -s "$ordner/nummer" ] || fehler "the X server named no display"
  x_anzeige=":$(cat "$ordner/nummer")" x_auth="$XAUTHORITY"
  printf 'UsePPosition "on"\nNoGrabServer\n' >"$ordner/twmrc"
  DISPLAY="$x_anzeige" XDG_CONFIG_HOME="$ordner/config" XDG_RUNTIME_DIR="$ordner" ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb \
    "$programm" "$datei" >"$ordner/spaet.log" 2>&1 &
  spaet_pid=$!
  eigene+=("$spaet_pid")
  beobachten "the program" "$spaet_pid" "$ordner/spaet.log"
  zeigen_auch=("$ordner/xvfb.log")
  gezeigt=""
  for _ in $(seq 600); do
    DISPLAY="$x_anzeige" xwininfo -root -tree 2>/dev/null | grep -q "^     0x[0-9a-f]* \"$(basename "$datei")\": " && {
      gezeigt=1
      break
    }
    lebt "$spaet_pid" || break
    sleep 0.1
  done
  [ -n "$gezeigt" ] || fehler "with the window manager after the program, the program showed no main window"
  DISPLAY="$x_anzeige" twm -f "$ordner/twmrc" >"$ordner/twm.log" 2>&1 &
  twm_pid=$!
  eigene+=("$twm_pid")
  zeigen_auch+=("$ordner/twm.log")
  r="$(rahmen_im_bild 1280x900 100 "$spaet_pid")"
  lebt "$spaet_pid" || fehler "with the window manager after the program, the program ended while the frame was awaited ($r)"
  [ "${r#*+}" = 0+0 ] || fehler "with the window manager after the program, the main window's frame is at $r"
  kill "$spaet_pid" "$twm_pid" 2>/dev/null
  wait "$spaet_pid" "$twm_pid" 2>/dev/null
  kill "$eigener_x"
  wait "$eigener_x"
  eigene=()
  echo "window manager after the program: frame $r"
  unset XAUTHORITY

  signale=(INT TERM HUP) codes=(130 143 129)
  langsamste=0
  for n in $(seq "$starts"); do
    starten 1280x900
    pids="$(diener)"
    anzeige || fehler "start $n: no X server of the run"
    r="$(rahmen_im_bild 1280x900 200 "$lauf_pid")" || fehler "start $n: the main window's frame is at $r, not on the 1280x900 screen"
    prog="$(pgrep -s "$lauf_pid" -x "$(basename "$programm")" | head -n1)"
    [ -n "$prog" ] || fehler "start $n: program not found"
    k=$(((n - 1) % 3)) anfang=$(date +%s%N)
    kill -"${signale[$k]}" "$lauf_pid"
    # run.sh ends after the program and its servers.
    for _ in $(seq 100); do kill -0 "$lauf_pid" 2>/dev/null || break; sleep 0.05; done
    ms=$((($(date +%s%N) - anfang) / 1000000))
    kill -0 "$lauf_pid" 2>/dev/null && fehler "start $n: run.sh still running $ms ms after SIG${signale[$k]}"
    [ "$ms" -gt "$langsamste" ] && langsamste=$ms
    wait "$lauf_pid"
    status=$?
    zeigen_status=$status
    [ "$status" -eq "${codes[$k]}" ] || fehler "start $n: run.sh ended with $status on SIG${signale[$k]}, not ${codes[$k]}"
    aufgeraeumt "$pids $prog" || fehler "start $n: program or servers still running after SIG${signale[$k]}"
    # Another run on the machine may take the display number at once: a lock
    # of another server, or a socket beside it, is not this run's.
    nr="${x_anzeige#:}" sperre=""
    { read -r sperre <"/tmp/.X$nr-lock"; } 2>/dev/null
    [ "$sperre" = "$x_pid" ] && fehler "start $n: lock of display $x_anzeige left behind"
    if [ -z "$sperre" ] && [ -e "/tmp/.X11-unix/X$nr" ]; then
      sleep 1
      [ -e "/tmp/.X$nr-lock" ] || fehler "start $n: socket of display $x_anzeige left behind"
    fi
    lauf_pid=""
    echo "start $n: frame $r; SIG${signale[$k]} ended run.sh and all it started in $ms ms"
  done
  # A bound far above the usual tens of milliseconds, as the run must end in
  # two seconds: before, run.sh ignored the signal until the program ended.
  [ "$langsamste" -le 2000 ] || fehler "ending took $langsamste ms"
  echo "OK"
  exit 0
fi

mkdir -p "$bilder"

# --- First run: connect, picture, Ctrl+C.
starten
pids="$(diener)"
[ "$(wc -w <<<"$pids")" -eq 3 ] || fehler "expected Xvfb, x11vnc and twm, found: $pids"
# Only the loopback interface listens.
if command -v ss >/dev/null; then
  ss -ltnH "sport = :$port" | awk '{print $4}' | grep -Ev '^(127\.0\.0\.1|\[::1\]):' && fehler "VNC listens beyond the loopback interface"
fi
# Other users of the machine reach the port as well: without the run's
# password the server lets no one in, with it the caller.
PYTHONPATH="$ordner" python3 - "$port" "$passwort" <<'EOF' || fehler "VNC without the run's password"
import rfb, sys
port, passwort = sys.argv[1], sys.argv[2]
falsch = passwort[::-1] if passwort[::-1] != passwort else 'x' + passwort[1:]
for versuch in (None, falsch, ''):
    if rfb.verbinden(port, versuch) is not None:
        print('let in with', repr(versuch)); raise SystemExit(1)
if rfb.verbinden(port, passwort) is None:
    print('refused with the password'); raise SystemExit(1)
EOF

# blattrahmen <ppm picture>: the rows of the sheet's outer frame, top and foot,
# each -1 where its line is not on the screen. The frame's left line is the
# leftmost black run a quarter of the screen high (the window's border runs
# the screen's height); where it begins and ends, a frame line goes right.
blattrahmen() {
  python3 - "$1" <<'EOF'
import sys
d = open(sys.argv[1], 'rb').read()
teile = d.split(maxsplit=4)
w, h = int(teile[1]), int(teile[2])
px = teile[4][-w * h * 3:]
def dunkel(x, y):
    i = (y * w + x) * 3
    return max(px[i], px[i + 1], px[i + 2]) < 128
def waagrecht(x0, y):
    best = 0
    for yy in range(max(0, y - 1), min(h, y + 2)):
        x = x0
        while x < w and dunkel(x, yy): x += 1
        best = max(best, x - x0)
    return best
for x in range(w // 2):
    y = 0
    while y < h:
        lauf = 0
        while y + lauf < h and dunkel(x, y + lauf): lauf += 1
        if h // 4 <= lauf < h * 19 // 20:
            oben = y if waagrecht(x, y) > w // 10 else -1
            fuss = y + lauf - 1 if waagrecht(x, y + lauf - 1) > w // 10 else -1
            print(oben, fuss)
            raise SystemExit(0)
        y += lauf + 1
print(-1, -1)
EOF
}
# ganzesblatt <picture file>: the first view shows the sheet whole, as it fits
# the screens of these runs; the window may still be growing to its size.
ganzesblatt() {
  local oben=-1 fuss=-1
  for _ in $(seq 10); do
    read -r oben fuss <<<"$(blattrahmen "$ordner/bild.ppm")"
    [ "$oben" -ge 0 ] && [ "$fuss" -ge 0 ] && break
    sleep 1
    blattbild "$1" || break
  done
  [ "$oben" -ge 0 ] && [ "$fuss" -ge 0 ] || fehler "the sheet's frame is not whole in the first view ($1: top $oben, foot $fuss)"
  echo "sheet's frame from row $oben to $fuss"
}

bild="$bilder/run_vnc.jpg"
blattbild "$bild" || fehler "the picture over VNC shows no sheet ($bild)"
echo "picture over VNC: $bild"
ganzesblatt "$bild"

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
PYTHONPATH="$ordner" python3 - "$port" "$passwort" <<'EOF' || fehler "no VNC session for the keys"
import rfb, struct, sys, time
v = rfb.verbinden(sys.argv[1], sys.argv[2])
if v is None: raise SystemExit(1)
s, breite, hoehe = v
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
  vncsnapshot -quiet -allowblank -passwd "$passwortdatei" "127.0.0.1::$port" "$bild" </dev/null >/dev/null 2>&1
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
zeigen_status=$status
[ "$status" -ne 0 ] || fehler "Ctrl+C should not end as success"
aufgeraeumt "$pids" || fehler "servers still running after Ctrl+C"
lauf_pid=""

# --- A 3840 x 2160 display whose desktop is scaled to 200 % (Xft.dpi 192):
# the program starts, paints the sheet and ends on Ctrl+C.
starten 3840x2160 192
bild="$bilder/run_vnc_192dpi.jpg"
blattbild "$bild" || fehler "the picture over VNC at 192 dpi shows no sheet ($bild)"
ganzesblatt "$bild"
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
zeigen_status=$?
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
