#!/usr/bin/env bash
# Builds the simulator and the module, then serves the studio: the synthesizer's front panel
# and the simulated project in a browser, at http://127.0.0.1:PORT/ (default 8080). The page's
# "Done" ends it.
#   bash scripts/studio.sh [--windows] [PORT]
# --windows (or STUDIO_TARGET=windows) serves it from the Windows build under Wine instead of
# the native build.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${STUDIO_TARGET:-native}
port=8080
for a in "$@"; do
    case "$a" in
    --windows) target=windows ;;
    [0-9]*) port=$a ;;
    *) echo "usage: bash scripts/studio.sh [--windows] [PORT]" >&2; exit 2 ;;
    esac
done
bash scripts/deps.sh
scenario=hostsim/scenarios/studio.txt
if [ "$target" = windows ]; then
    cmake --preset windows >/dev/null
    cmake --build --preset windows --target hostsim vokext
    bash scripts/wine-prefix.sh build/windows
    export WINEPREFIX=$PWD/build/windows/wine WINEDEBUG=-all
    # The prefix's server ends with the studio, so that nothing outlives it.
    trap 'wineserver -k 2>/dev/null || true' EXIT
    echo "The studio is at http://127.0.0.1:$port/ (Windows build under Wine)"
    wine build/windows/bin/hostsim.exe --serve "$port" --trace "$scenario"
else
    cmake --preset native-release >/dev/null
    cmake --build --preset native-release --target hostsim vokext
    echo "The studio is at http://127.0.0.1:$port/"
    exec build/native-release/bin/hostsim --serve "$port" --trace "$scenario"
fi
