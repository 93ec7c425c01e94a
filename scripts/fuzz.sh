#!/usr/bin/env bash
# Builds the libFuzzer harnesses (in build/test, the clang tree with the
# sanitizers that scripts/test.sh builds too) and runs one of them, or all.
#   scripts/fuzz.sh NAME SECONDS [libFuzzer options]   e.g. scripts/fuzz.sh datendatei 600 -jobs=3 -workers=3
#   scripts/fuzz.sh --list                             the harness names
#   scripts/fuzz.sh --all [SECONDS]                    every harness for SECONDS (20 when left out), several
#                                                      at a time (TVK_FUZZ_PARALLEL); what CI does
# The corpus grows in build/fuzz/korpus/NAME, seeded with what the harness
# writes (files of the program, texts of the tests); findings go to
# build/fuzz/funde/NAME. One harness prints to the terminal; under --all each
# one's output goes to build/fuzz/logs/NAME.log, shown when the harness fails.
# Settings read from the environment:
#   TVK_FUZZ_BAUEN=0       skip the build
#   TVK_FUZZ_JOBS=N        the build's parallel jobs (default: the build tool's)
#   TVK_FUZZ_PARALLEL=N    harnesses at once under --all (default: the number of cores)
#   ASAN_OPTIONS, UBSAN_OPTIONS  kept; the script adds its own options to them
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The harnesses are built in the sanitizer tree; corpora, findings and logs
# live in build/fuzz.
BAUM="$ROOT/build/test"
BUILD="$ROOT/build/fuzz"

bauen() {
  if [ "${TVK_FUZZ_BAUEN:-1}" = 0 ]; then return; fi
  source "$ROOT/scripts/trees.sh"
  konfiguriere_pruefbau
  cmake --build "$BAUM" ${TVK_FUZZ_JOBS:+-j"$TVK_FUZZ_JOBS"} --target tvk_fuzz
}

namen() { ls "$ROOT/fuzz" | sed -n 's/_fuzz\.cpp$//p'; }

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

lauf() {
  local name="$1" sekunden="$2"
  shift 2
  local prog="$BAUM/fuzz/fuzz_$name"
  [ -x "$prog" ] || { echo "fuzz.sh: no harness '$name' (see --list)" >&2; exit 2; }
  local korpus="$BUILD/korpus/$name" funde="$BUILD/funde/$name"
  mkdir -p "$korpus" "$funde"
  TVK_FUZZ_SAATEN="$korpus" "$prog" -runs=0 >/dev/null 2>&1 || true
  local dict=()
  [ -f "$ROOT/fuzz/$name.dict" ] && dict=(-dict="$ROOT/fuzz/$name.dict")
  echo "== fuzz_$name for ${sekunden}s ($(ls "$korpus" | wc -l) inputs in the corpus)"
  (cd "$funde" && "$prog" "$korpus" "${dict[@]}" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=4096 \
    -max_len=65536 -print_final_stats=1 "$@")
}

# Every harness for SECONDS, as many at once as there are cores; each one's
# output goes to build/fuzz/logs/NAME.log and is shown when it fails.
alle() {
  local sekunden="$1" logs="$BUILD/logs"
  mkdir -p "$logs"
  export -f lauf
  export BAUM BUILD ROOT sekunden logs
  namen | xargs -P "${TVK_FUZZ_PARALLEL:-$(nproc)}" -I{} bash -c '
    if lauf "$1" "$sekunden" >"$logs/$1.log" 2>&1; then
      echo "ok   fuzz_$1 ($(grep -o "stat::number_of_executed_units: *[0-9]*" "$logs/$1.log" | grep -o "[0-9]*$") runs)"
    else
      # The log from a few lines before its first report (a check of the
      # harness, of a sanitizer or of libFuzzer), else its end; in one piece,
      # so that harnesses failing at once do not interleave. (No apostrophe
      # in this quoted script.)
      anfang=$(grep -n -m1 -E "^\*\*\* |^==[0-9]+== ?ERROR: |runtime error:" "$logs/$1.log" | cut -d: -f1)
      {
        echo "FAIL fuzz_$1"
        if [ -n "$anfang" ]; then
          sed -n "$((anfang > 5 ? anfang - 5 : 1)),\$p" "$logs/$1.log" | head -n 100
        else
          tail -n 80 "$logs/$1.log"
        fi
      } | cat
      exit 1
    fi' _ {}
}

case "${1:-}" in
  --list) namen ;;
  --all)
    source "$ROOT/scripts/phasen.sh"
    phase "Fuzz harnesses (build)"
    bauen
    phase "Fuzz harnesses (${2:-20} s each)"
    alle "${2:-20}" ;;
  ""|-h|--help) sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0" ;;
  *)
    [ $# -ge 2 ] || { echo "usage: scripts/fuzz.sh NAME SECONDS [libFuzzer options]" >&2; exit 2; }
    bauen
    lauf "$@" ;;
esac
