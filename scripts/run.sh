#!/usr/bin/env bash
# Sets up, builds and starts the program: scripts/run.sh [data file]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVK_TESTS=OFF -DTVK_BENCH=OFF >/dev/null
cmake --build "$ROOT/build/release" --target talvernoskarde
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting without a window (QT_QPA_PLATFORM=offscreen)." >&2
  export QT_QPA_PLATFORM=offscreen
fi
args=()
for a in "$@"; do
  # Relative data-file names are taken from the caller's folder.
  if [ -e "$a" ]; then args+=("$(realpath "$a")"); else args+=("$a"); fi
done
exec "$ROOT/build/release/talvernoskarde" "${args[@]}"
