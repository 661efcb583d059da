#!/usr/bin/env bash
# Times the flight details window following the pilot list under the keys,
# under Wine in a session and display of its own, on a real VATSIM status
# file (by default the shared sample).
#   bench/details.sh [DATAFILE]      (after scripts/build windows)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORVALINK_BUILD_DIR:-$root/build}/windows"
data="$(realpath "${1:-$root/../shared/data/samples/vatsim-2018-03-22.txt}")"
folder="$build/detailsbench"
rm -rf "$folder" && mkdir -p "$folder"
cp "$build/bench/orvalink-detailsbench.exe" "$root/refdata/orvalink.dat" "$root/refdata/fir.dat" \
   "$root/refdata/Worldmap.dat" "$folder/"
export ORVALINK_WINE_PREFIX="$build/wineprefix-detailsbench"
runner="$root/cmake/wine-test"
"$runner" start >/dev/null
trap '"$runner" stop' EXIT
"$runner" display "$folder/orvalink-detailsbench.exe" "Z:${folder//\//\\}" "Z:${data//\//\\}"
