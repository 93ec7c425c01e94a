#!/usr/bin/env bash
# The program on Wayland: a headless compositor, the program's windows on it
# through Qt's Wayland plugin, the editor switched on and a line dragged on
# the sheet. Qt's plugin refuses a mouse grab of an ordinary window with a
# warning; the run must print none.
# wayland.sh <test_app binary>
set -uo pipefail
tests="$1"
command -v weston >/dev/null || { echo "SKIP: weston missing"; exit 77; }
ordner="$(mktemp -d "${TMPDIR:-/tmp}/tvk-wayland-XXXXXX")"
chmod 700 "$ordner"
weston_pid=""
ende() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$ordner"
}
trap ende EXIT

XDG_RUNTIME_DIR="$ordner" weston --backend=headless-backend.so --socket=tvk --idle-time=0 \
  --width=1920 --height=1080 >"$ordner/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$ordner/tvk" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { echo "SKIP: weston did not start"; cat "$ordner/weston.log"; exit 77; }
  sleep 0.1
done
[ -S "$ordner/tvk" ] || { echo "FAIL: no compositor socket"; cat "$ordner/weston.log"; exit 1; }

# The test program sets a runtime folder of its own: the socket by its full path.
env -u DISPLAY WAYLAND_DISPLAY="$ordner/tvk" QT_QPA_PLATFORM=wayland XDG_CONFIG_HOME="$ordner/config" \
  timeout 60 "$tests" --gtest_filter='Bedienen.LineDrawnByADrag' >"$ordner/lauf.log" 2>&1
rc=$?
cat "$ordner/lauf.log"
if grep -q 'Could not load the Qt platform plugin "wayland"' "$ordner/lauf.log"; then
  echo "SKIP: no Wayland plugin"
  exit 77
fi
grep -q '^\[  PASSED  \] 1 test' "$ordner/lauf.log" || { echo "FAIL: the drag on Wayland (exit $rc)"; exit 1; }
if grep -qi 'grabbing the mouse' "$ordner/lauf.log"; then
  echo "FAIL: a grab warning"
  exit 1
fi
echo "OK: a line dragged on Wayland, no grab warning"
