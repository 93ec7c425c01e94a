# The build trees that run.sh, test.sh and fuzz.sh share, sourced by each.
# A tree is configured in one place, the same way whichever script comes
# first, so that no script turns off what another needs and none recompiles
# another's tree from scratch:
#   build/release  the program and the tests without sanitizers (run.sh builds
#                  the program only, test.sh everything)
#   build/test     clang with AddressSanitizer and UndefinedBehaviorSanitizer and
#                  the fuzzer's coverage: the tests under the sanitizers and the
#                  libFuzzer harnesses are built from the one compile of the sources
# Needs ROOT (the project folder). CMAKE_CXX_COMPILER_LAUNCHER=ccache from the
# environment is honoured at a tree's first configuration.

konfiguriere_release() {
  cmake -S "$ROOT" -B "$ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTVK_SANITIZE=OFF -DTVK_FUZZ=OFF -DTVK_TESTS=ON -DTVK_BENCH=ON >/dev/null
}

konfiguriere_pruefbau() {
  command -v clang++ >/dev/null || { echo "clang++ is needed: run scripts/setup.sh" >&2; return 2; }
  # -O1 serves both: the harnesses want optimised code, and the tests run
  # faster under the sanitizers than at -O0; line tables are all the
  # sanitizers' reports need.
  cmake -S "$ROOT" -B "$ROOT/build/test" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" \
    -DTVK_SANITIZE=ON -DTVK_FUZZ=ON -DTVK_TESTS=ON -DTVK_BENCH=OFF >/dev/null
}
