#!/usr/bin/env bash
# Test programs write only into a temporary folder of their own and remove
# it: two runs of each of two programs at once, all four with one fresh
# TMPDIR, pass and leave it empty. The tests chosen write files of fixed
# names (the script that makes DXF files with ezdxf, and those files), make
# temporary folders and start the test program again for a death test.
# tmpdir.sh <test_util> <test_output>
set -uo pipefail
util="$1"
output="$2"
ordner="$(mktemp -d "${TMPDIR:-/tmp}/tvk-tmpdir-XXXXXX")"
trap 'rm -rf "$ordner"' EXIT
mkdir "$ordner/tmp" "$ordner/logs"

pids=()
n=0
for lauf in "$util SystemabfragenDeathTest.*:Dateien*:Zuletzt*" "$output DxfBericht.CodepageDateienVonEzdxf"; do
  read -r prog filter <<<"$lauf"
  for _ in 1 2; do
    n=$((n + 1))
    TMPDIR="$ordner/tmp" timeout 120 "$prog" --gtest_filter="$filter" >"$ordner/logs/$n.log" 2>&1 &
    pids+=("$!")
  done
done
fehler=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "FAIL: run $((i + 1)) failed:"
    cat "$ordner/logs/$((i + 1)).log"
    fehler=1
  fi
done
rest="$(find "$ordner/tmp" -mindepth 1 | head -n 20)"
if [ -n "$rest" ]; then
  echo "FAIL: left behind in TMPDIR:"
  echo "$rest"
  fehler=1
fi
[ "$fehler" = 0 ] && echo "OK: $n runs at once, nothing left in TMPDIR"
exit "$fehler"
