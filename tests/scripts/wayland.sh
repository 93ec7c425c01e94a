#!/usr/bin/env bash
# The program on Wayland: a headless compositor, the program's windows on it
# through Qt's Wayland plugin, the editor switched on and a line dragged on
# the sheet. Qt's plugin refuses a mouse grab of an ordinary window with a
# warning; the run must print none.
# wayland.sh <test_app binary>
set -uo pipefail
tests="$1"
command -v weston >/dev/null || { echo "SKIP: weston missing" >&2; exit 77; }
ordner="$(mktemp -d "${TMPDIR:-/tmp}/tvk-wayland-XXXXXX")" || { echo "FAIL: no temporary folder" >&2; exit 1; }
chmod 700 "$ordner"
weston_pid="" gesagt=""
ende() {
  local status=$?
  # Every end says why on stderr.
  [ "$status" -eq 0 ] || [ -n "$gesagt" ] || echo "FAIL: wayland.sh stopped unexpectedly (status $status)" >&2
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$ordner"
}
trap ende EXIT
# schluss <status> <why> [file...]: ends the script with that status, the
# reason and those files (the test program's and the compositor's output) on
# stderr.
schluss() {
  local status="$1" d
  gesagt=1
  echo "$2" >&2
  shift 2
  for d in "$@"; do
    echo "--- $(basename "$d"):" >&2
    cat "$d" >&2
  done
  exit "$status"
}

XDG_RUNTIME_DIR="$ordner" weston --backend=headless-backend.so --socket=tvk --idle-time=0 \
  --width=1920 --height=1080 >"$ordner/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$ordner/tvk" ] && break
  kill -0 "$weston_pid" 2>/dev/null || schluss 77 "SKIP: weston did not start" "$ordner/weston.log"
  sleep 0.1
done
[ -S "$ordner/tvk" ] || schluss 1 "FAIL: no compositor socket" "$ordner/weston.log"

# The test program sets a runtime folder of its own: the socket by its full path.
env -u DISPLAY WAYLAND_DISPLAY="$ordner/tvk" QT_QPA_PLATFORM=wayland XDG_CONFIG_HOME="$ordner/config" \
  timeout 60 "$tests" --gtest_filter='Bedienen.LineDrawnByADrag' >"$ordner/lauf.log" 2>&1
rc=$?
# How the test program ended: a status above 128 is a signal's.
wie="status $rc"
if [ "$rc" -eq 124 ]; then
  wie="$wie, stopped after 60 s"
elif [ "$rc" -gt 128 ] && signal="$(kill -l "$rc" 2>/dev/null)"; then
  wie="$wie, signal SIG$signal"
fi
if grep -q 'Could not load the Qt platform plugin "wayland"' "$ordner/lauf.log"; then
  schluss 77 "SKIP: no Wayland plugin" "$ordner/lauf.log"
fi
grep -q '^\[  PASSED  \] 1 test' "$ordner/lauf.log" ||
  schluss 1 "FAIL: the drag on Wayland ($wie)" "$ordner/lauf.log" "$ordner/weston.log"
grep -qi 'grabbing the mouse' "$ordner/lauf.log" && schluss 1 "FAIL: a grab warning ($wie)" "$ordner/lauf.log"
cat "$ordner/lauf.log"
echo "OK: a line dragged on Wayland, no grab warning"
