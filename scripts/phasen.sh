#!/usr/bin/env bash
# Where a run's time goes. Sourced by the scripts of a run, it gives them
# `phase NAME`, which names the phase that starts now; run as a command,
#   scripts/phasen.sh [command ...]      (default: bash .ci/run)
# it runs the command and then prints the minutes of each phase. .ci/run and
# scripts/test.sh print the same table at their end.
# The phases are noted in the file TVK_PHASEN names (a line "<seconds> <name>"
# each); without it `phase` only prints its heading.

phase() {
  echo "== $1"
  if [ -n "${TVK_PHASEN:-}" ]; then printf '%s %s\n' "$(date +%s)" "$1" >>"$TVK_PHASEN"; fi
}

# phasen_beginnen: the outermost script of a run keeps the phases in a file
# of its own and prints the table when it ends, passed or not.
phasen_beginnen() {
  [ -z "${TVK_PHASEN:-}" ] || return 0
  TVK_PHASEN="$(mktemp "${TMPDIR:-/tmp}/tvk-phasen-XXXXXX")"
  export TVK_PHASEN
  trap 'phasen_tabelle; rm -f "$TVK_PHASEN"' EXIT
}

# phasen_tabelle: each phase's minutes, up to now, and the total, with a
# decimal point whatever locale the run set (test.sh sets a German one).
phasen_tabelle() {
  [ -s "${TVK_PHASEN:-}" ] || return 0
  LC_ALL=C awk -v jetzt="$(date +%s)" '
    { t[NR] = $1; $1 = ""; n[NR] = substr($0, 2) }
    END {
      print "== Time of each phase (minutes)"
      for (i = 1; i <= NR; i++) {
        ende = (i < NR) ? t[i + 1] : jetzt
        printf "%7.1f  %s\n", (ende - t[i]) / 60, n[i]
      }
      printf "%7.1f  total\n", (jetzt - t[1]) / 60
    }' "$TVK_PHASEN"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  cd "$(dirname "${BASH_SOURCE[0]}")/.."
  phasen_beginnen
  if [ $# -eq 0 ]; then set -- bash .ci/run; fi
  "$@"
fi
