#!/usr/bin/env bash
# Sets up, builds the tests with AddressSanitizer + UndefinedBehaviorSanitizer and runs them.
# Extra arguments go to ctest (e.g. scripts/test.sh -R util).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$ROOT/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTVK_SANITIZE=ON >/dev/null
cmake --build "$ROOT/build/test"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-}"
# The font library keeps caches for the life of the process.
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
# Under a German locale the process would format numbers with ","; the
# program's own number texts must not care.
if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then export LC_ALL=de_DE.UTF-8; fi
cd "$ROOT/build/test"
ctest --output-on-failure "$@"
