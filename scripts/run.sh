#!/usr/bin/env bash
# Sets up, builds and starts the program: scripts/run.sh [data file]
#
# With a display the program opens its window there. Without one it runs on a
# private virtual display (Xvfb) that x11vnc serves on 127.0.0.1 only, behind a
# password of this run; the script prints the line to connect through an ssh
# tunnel with a VNC viewer, and ends the program and both servers when the
# program ends or the script gets INT (Ctrl+C), TERM or HUP.
#
# TVK_PROGRAMM=<binary> starts that binary without setting up or building;
# TVK_BILDSCHIRM=<width>x<height> sets the virtual display's size, TVK_DPI=<dpi> its
# font resolution (Xft.dpi; 192 for a desktop scaled to 200 %).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -n "${TVK_PROGRAMM:-}" ]; then
  programm="$TVK_PROGRAMM"
else
  "$ROOT/scripts/setup.sh"
  # The release tree that scripts/test.sh builds as well, configured the same
  # way: the program alone here, so the first start waits for no test.
  source "$ROOT/scripts/trees.sh"
  konfiguriere_release
  cmake --build "$ROOT/build/release" --target talvernoskarde
  programm="$ROOT/build/release/talvernoskarde"
fi
# The window system's runtime folder, which a root login has none of: a private
# one, so that the toolkit neither complains at every start nor shares one.
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
  XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/tvk-runtime-$(id -u)"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  if [ -L "$XDG_RUNTIME_DIR" ] || [ ! -O "$XDG_RUNTIME_DIR" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d "${TMPDIR:-/tmp}/tvk-runtime-XXXXXX")"
  fi
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi

args=()
for a in "$@"; do
  # Relative data-file names are taken from the caller's folder.
  if [ -e "$a" ]; then args+=("$(realpath "$a")"); else args+=("$a"); fi
done

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  exec "$programm" "${args[@]}"
fi

for werkzeug in Xvfb x11vnc xauth; do
  if ! command -v "$werkzeug" >/dev/null; then
    echo "No display and no $werkzeug: run scripts/setup.sh first." >&2
    exit 1
  fi
done

ordner="" xvfb_pid="" vnc_pid="" wm_pid="" halter_pid="" programm_pid="" programm_startet="" nummer="" grund="" fehlzeile="" fehlbefehl=""
# ende <status> <why> [log file]: every end of the script says why on stderr;
# the clean-up follows (EXIT trap).
ende() {
  grund="$2"
  echo "$2" >&2 || true
  if [ -n "${3:-}" ]; then cat "$3" >&2 2>/dev/null || true; fi
  exit "$1"
}
# A process that runs (a child that has ended is a zombie until the shell
# reaps it); read without a new process, as the end must be quick on a busy
# machine too.
lebt() {
  local s
  { read -r s <"/proc/$1/stat"; } 2>/dev/null || { kill -0 "$1" 2>/dev/null; return; }
  [[ ${s##*) } != Z* ]]
}
# beenden <pid>...: TERM, and KILL for what still runs after 0.8 s; a process
# that has ended already is no fault. The shell reaps its children itself:
# no wait here, which would ask after a process it may have reaped already.
# One that needs the KILL (a server slow to end on a busy machine) is first
# taken off the shell's list of jobs, which would otherwise report its death
# on stderr ("Killed" and its whole command line).
beenden() {
  local pid rest i
  for pid in "$@"; do kill "$pid" 2>/dev/null || true; done
  for ((i = 0; i < 8; i++)); do
    rest=""
    for pid in "$@"; do lebt "$pid" && rest=1; done
    [ -z "$rest" ] && return 0
    sleep 0.1
  done
  for pid in "$@"; do
    if lebt "$pid"; then
      disown "$pid" 2>/dev/null || true
      kill -KILL "$pid" 2>/dev/null || true
    fi
  done
}
# anzeige_freigeben <number> <pid>: an X server that could not clean up
# (killed) leaves its display's lock and socket behind, which would take the
# number from later runs; only a lock that names that server is removed.
anzeige_freigeben() {
  local sperre=""
  # No lock at all (a server that failed removes its own) is no fault: under
  # set -e a failed read would end the script instead of trying the next number.
  { read -r sperre <"/tmp/.X$1-lock"; } 2>/dev/null || true
  if [ -n "$sperre" ] && [ "$sperre" = "$2" ]; then
    rm -f "/tmp/.X$1-lock" "/tmp/.X11-unix/X$1"
  fi
}
aufraeumen() {
  local status=$?
  # A second signal does not cut the clean-up short.
  trap - EXIT ERR
  trap '' INT TERM HUP
  set +e
  # A command that failed unexpectedly ended the script (set -e): named here.
  if [ -z "$grund" ]; then
    echo "run.sh stopped unexpectedly (status $status)${fehlzeile:+ at line $fehlzeile: $fehlbefehl}." >&2
  fi
  # A signal can come between the program's start and the note of its pid:
  # the last job started is then the program.
  if [ -z "$programm_pid" ] && [ -n "$programm_startet" ]; then programm_pid=$!; fi
  [ -n "$programm_pid" ] && beenden "$programm_pid"
  # The display's clients before the display: one that outlives its server
  # says "X connection to :N broken" on its way out. The run's own VNC client
  # before the VNC server, which takes seconds to end while a client is
  # connected.
  [ -n "$halter_pid" ] && beenden "$halter_pid"
  # shellcheck disable=SC2086
  beenden $vnc_pid $wm_pid
  [ -n "$xvfb_pid" ] && beenden "$xvfb_pid"
  [ -n "$nummer" ] && [ -n "$xvfb_pid" ] && anzeige_freigeben "$nummer" "$xvfb_pid"
  if [ -n "$ordner" ]; then rm -rf "$ordner"; fi
}
# The signals' traps come before the EXIT trap. Setting an EXIT trap makes
# bash catch every terminating signal not trapped yet and note its own catcher
# as the signal's disposition to restore in a child. A child that got TERM
# before its exec (the program's, when the signal came as it was started and
# the clean-up ended it at once) then ran this script's EXIT trap, a second
# clean-up with bash's "wait_for: No record of process" from it, or lost the
# signal in its exec; now it dies of the signal.
trap 'ende 130 "SIGINT: stopping the program, the virtual display and the VNC server."' INT
trap 'ende 143 "SIGTERM: stopping the program, the virtual display and the VNC server."' TERM
trap 'ende 129 "SIGHUP: stopping the program, the virtual display and the VNC server."' HUP
trap aufraeumen EXIT
trap 'fehlzeile=$LINENO fehlbefehl=$BASH_COMMAND' ERR
ordner="$(mktemp -d "${TMPDIR:-/tmp}/tvk-vnc-XXXXXX")"

# A free display number, with a cookie of its own so that no other client can
# draw on it; Xvfb listens on its local socket only.
export XAUTHORITY="$ordner/Xauthority"
touch "$XAUTHORITY"
for n in $(seq 20 99); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  xauth -q add ":$n" . "$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
  Xvfb ":$n" -screen 0 "${TVK_BILDSCHIRM:-1600x1000}x24" -nolisten tcp -noreset -auth "$XAUTHORITY" >"$ordner/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # The display is this server's once its lock names it: a run or another X
  # server beside this one may have taken the number in the meantime, and
  # this server then ends at once. A busy machine may take seconds to start it.
  for _ in $(seq 300); do
    sperre=""
    { read -r sperre <"/tmp/.X$n-lock"; } 2>/dev/null || true
    if [ "$sperre" = "$xvfb_pid" ] && [ -e "/tmp/.X11-unix/X$n" ]; then
      nummer=$n
      break 2
    fi
    lebt "$xvfb_pid" || break
    sleep 0.1
  done
  beenden "$xvfb_pid"
  anzeige_freigeben "$n" "$xvfb_pid"
  xvfb_pid=""
done
[ -n "$nummer" ] || ende 1 "No virtual display could be started (displays :20 to :99 taken or failing):" "$ordner/xvfb.log"
export DISPLAY=":$nummer"

# A small window manager: title bars to move dialogs and the icon bar by,
# windows placed where the program puts them, dialogs decorated as well.
if command -v twm >/dev/null; then
  cat >"$ordner/twmrc" <<'EOF'
RandomPlacement
UsePPosition "on"
DecorateTransients
NoGrabServer
Color
{
  TitleBackground "#2a4f8f"
  TitleForeground "white"
  BorderColor "#2a4f8f"
}
EOF
  twm -display "$DISPLAY" -f "$ordner/twmrc" >"$ordner/twm.log" 2>&1 &
  wm_pid=$!
else
  echo "No window manager (twm): dialogs will have no title bars; run scripts/setup.sh." >&2
fi

# VNC on the loopback interface only, on 5900 or the next free port, behind a
# password of this run: other users of the machine reach the port as well. It
# goes to the caller with the connect line and, for viewers that read it from
# a file (-passwd), to a file in the private folder; never onto a command line.
passwort=""
while [ "${#passwort}" -lt 8 ]; do
  passwort="$(LC_ALL=C tr -dc 'A-Za-z0-9' < <(head -c 256 /dev/urandom))"
done
passwort="${passwort:0:8}"
passwortdatei="$ordner/vnc-passwort"
(umask 077 && printf '%s\n%s\ny\n' "$passwort" "$passwort" | x11vnc -storepasswd "$passwortdatei" >/dev/null 2>&1) || true
[ -s "$passwortdatei" ] || ende 1 "The VNC password file could not be written."
# The server finds changes by the display's damage reports, as it does by
# default (no -noxdamage): by polling its copy of the screen alone it finds a
# change of a few pixel rows only when its poll, which reads one row in 32 at
# a time, comes to them, a second and more later. Nor may it slow down: after
# a quiet minute it would poll only every 1.5 s (-sb), under a load that makes
# its polls slow it would sleep as long (-nowait_bog), and while little
# changes it takes naps (-nonap); each holds back the next change.
# Nor does it compare its copy with the display while no viewer is connected:
# a viewer connecting then was shown the screen as it was when the last one
# left, and one that takes a single picture only that, however long ago. A
# client of this run (scripts/vnc_halter.py) stays connected, asking for no
# picture, so that the copy follows the display at every moment; the server
# connects to it (a reverse connection, without the password: only to the
# port this run's client holds).
halten=()
if command -v python3 >/dev/null; then
  python3 "$ROOT/scripts/vnc_halter.py" >"$ordner/halter.port" 2>"$ordner/halter.log" &
  halter_pid=$!
  halter_port=""
  for _ in $(seq 100); do
    { read -r halter_port <"$ordner/halter.port"; } 2>/dev/null || true
    [ -n "$halter_port" ] && break
    lebt "$halter_pid" || break
    sleep 0.1
  done
  [ -n "$halter_port" ] && halten=(-connect "127.0.0.1:$halter_port")
fi
[ "${#halten[@]}" -gt 0 ] || echo "No VNC client of the run's own (python3 missing or not started): a viewer that connects may first be shown an old picture." >&2
X11VNC_REVERSE_CONNECTION_NO_AUTH=1 x11vnc -display "$DISPLAY" -auth "$XAUTHORITY" -localhost -autoport 5900 -forever -shared \
  -rfbauth "$passwortdatei" -sb 0 -nonap -nowait_bog -quiet "${halten[@]}" >"$ordner/x11vnc.out" 2>"$ordner/x11vnc.log" &
vnc_pid=$!
# vncport: the port x11vnc names on its output once it listens (PORT=<n>, a
# whole line); empty while the output has no such line or no file yet: the
# server's redirection may make the file only after this script looks.
vncport() {
  local zeile
  port=""
  { while IFS= read -r zeile; do
      if [[ $zeile =~ ^PORT=([0-9]+)$ ]]; then
        port="${BASH_REMATCH[1]}"
        break
      fi
    done <"$ordner/x11vnc.out"; } 2>/dev/null || true
}
port=""
for _ in $(seq 300); do
  vncport
  [ -n "$port" ] && break
  lebt "$vnc_pid" || break
  sleep 0.1
done
if [ -z "$port" ]; then
  lebt "$vnc_pid" && ende 1 "The VNC server named no port within 30 s:" "$ordner/x11vnc.log"
  ende 1 "The VNC server did not start:" "$ordner/x11vnc.log"
fi

# TVK_DPI=<dpi> gives the display the desktop's font resolution (Xft.dpi), as
# a desktop scaled to 150 % (144) or 200 % (192) does.
if [ -n "${TVK_DPI:-}" ]; then
  command -v xrdb >/dev/null || ende 1 "TVK_DPI needs xrdb (scripts/setup.sh installs it)."
  echo "Xft.dpi: $TVK_DPI" | xrdb -merge || ende 1 "xrdb could not set the display's Xft.dpi to $TVK_DPI."
fi

echo "No display: connect with  ssh -N -L $port:127.0.0.1:$port $(id -un)@$(hostname -f 2>/dev/null || hostname)  and a VNC viewer on localhost::$port (or localhost:$((port - 5900)) for viewers that take a display number), password $passwort (also in $passwortdatei for -passwd)  (Ctrl+C here ends the program)"
# The program runs in the background, so that a signal to this script runs
# its trap at once rather than after the program.
programm_startet=1
"$programm" "${args[@]}" <&0 &
programm_pid=$!
status=0
wait "$programm_pid" || status=$?
programm_pid="" programm_startet=""
wie="status $status"
# A status above 128 is a signal's (134 an abort, 139 a segmentation fault).
if [ "$status" -gt 128 ] && signal="$(kill -l "$status" 2>/dev/null)"; then wie="$wie, signal SIG$signal"; fi
ende "$status" "The program ended ($wie); the virtual display and the VNC server stop with it."
