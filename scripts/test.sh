#!/usr/bin/env bash
# Sets up, builds and runs every test twice: with AddressSanitizer +
# UndefinedBehaviorSanitizer (build/test) and as a release build without
# sanitizers (build/release), where freed memory is reused at once and faults
# that the sanitizers' quarantine hides come out.
# Extra arguments go to ctest for both runs (e.g. scripts/test.sh -R util).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-}"
# The font library keeps caches for the life of the process.
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
# Under a German locale the process would format numbers with ","; the
# program's own number texts must not care.
if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then export LC_ALL=de_DE.UTF-8; fi

run_suite() {  # build folder, cmake options...
  local dir="$ROOT/$1"
  shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
  (cd "$dir" && ctest --output-on-failure -j"$(nproc)" "${CTEST_ARGS[@]}")
}

CTEST_ARGS=("$@")
echo "== Tests with sanitizers (build/test)"
# Line tables are all the sanitizers' reports need; benchmarks under the
# sanitizers measure nothing (the release build builds them).
run_suite build/test -DCMAKE_BUILD_TYPE=Debug -DTVK_SANITIZE=ON -DTVK_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1
echo "== Tests of the release build without sanitizers (build/release)"
run_suite build/release -DCMAKE_BUILD_TYPE=Release -DTVK_SANITIZE=OFF
