#!/usr/bin/env bash
# The phase table of a run prints its minutes with a decimal point under the
# German locale that scripts/test.sh sets, as the README's tables do.
# phasen.sh <project folder>
set -uo pipefail
# A run of its own, also inside a run of scripts/test.sh, whose table it must not join.
ausgabe="$(env -u TVK_PHASEN LC_ALL=de_DE.UTF-8 bash "$1/scripts/phasen.sh" bash -c \
  'source "$0/scripts/phasen.sh"; phase eins; phase zwei' "$1" 2>/dev/null)"
zeilen="$(grep -E '^ +[0-9]' <<<"$ausgabe")"
if [ "$(wc -l <<<"$zeilen")" -ne 3 ] || grep -qv -E '^ +[0-9]+\.[0-9]  (eins|zwei|total)$' <<<"$zeilen"; then
  echo "FAIL: the phase table is not as expected:"
  echo "$ausgabe"
  exit 1
fi
echo "phase table: $(tr '\n' '|' <<<"$zeilen")"
