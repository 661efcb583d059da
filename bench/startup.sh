#!/usr/bin/env bash
# Times the program's start-up under Wine against a bare window program, in
# one Wine session and display of its own (warm wineserver), and prints the
# best of N runs and the start-up steps.
#   bench/startup.sh [RUNS]      (after scripts/build windows)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORVALINK_BUILD_DIR:-$root/build}/windows"
runs="${1:-5}"
folder="$build/startbench"
rm -rf "$folder" && mkdir -p "$folder"
cp "$build/bin/Orvalink.exe" "$build/bench/orvalink-bare.exe" "$build/bench/orvalink-startbench.exe" \
   "$root/refdata/orvalink.dat" "$root/refdata/fir.dat" "$root/refdata/Worldmap.dat" "$folder/"
export ORVALINK_WINE_PREFIX="$build/wineprefix-startbench"
runner="$root/cmake/wine-test"
"$runner" start >/dev/null
trap '"$runner" stop' EXIT
# One start first, so that the Wine session's own services are up.
"$runner" display "$folder/orvalink-startbench.exe" "Z:${folder//\//\\}" --runs 1 >/dev/null 2>&1 || true
"$runner" display "$folder/orvalink-startbench.exe" "Z:${folder//\//\\}" --runs "$runs"
