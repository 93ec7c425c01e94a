#!/usr/bin/env bash
# Sets up, builds and runs every test twice: with AddressSanitizer +
# UndefinedBehaviorSanitizer (build/test, which also builds the fuzz harnesses)
# and as a release build without sanitizers (build/release), where freed memory
# is reused at once and faults that the sanitizers' quarantine hides come out.
# Extra arguments go to ctest for both runs (e.g. scripts/test.sh -R util); a
# run that finds no test fails.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/phasen.sh"
phasen_beginnen
phase "Setup (Debian packages)"
"$ROOT/scripts/setup.sh"
source "$ROOT/scripts/trees.sh"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
# Under a German locale the process would format numbers with ","; the
# program's own number texts must not care.
if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then export LC_ALL=de_DE.UTF-8; fi

run_suite() {  # build folder, what it holds
  phase "Build $1 ($2)"
  cmake --build "$ROOT/$1"
  phase "Tests $1 ($2)"
  (cd "$ROOT/$1" && ctest --output-on-failure --no-tests=error -j"$(nproc)" "${CTEST_ARGS[@]}")
}

CTEST_ARGS=("$@")
konfiguriere_pruefbau
run_suite build/test "with sanitizers"
konfiguriere_release
# The release run keeps its temporary files under a long path, as a user's
# TMPDIR may be: no test may depend on the length of that path.
(
  basis="$(mktemp -d "${TMPDIR:-/tmp}/tvk-lang-XXXXXX")"
  trap 'rm -rf "$basis"' EXIT
  lang="$basis/"
  while [ "${#lang}" -lt 64 ]; do lang="${lang}l"; done
  mkdir "$lang"
  # Open to other users as /tmp is: tests that drop root's rights reach their files.
  chmod 755 "$basis" "$lang"
  export TMPDIR="$lang"
  run_suite build/release "release, without sanitizers"
)
