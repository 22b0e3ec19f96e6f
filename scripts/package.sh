#!/usr/bin/env bash
# Builds the Windows Release and writes its package, build/package/vokext-<version>-win64.zip:
# vokext.dll, instfinder.exe, the user guide as one HTML page and a short README.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target vokext instfinder user_guide
cpack --config build/windows/CPackConfig.cmake -B build/package
ls build/package/vokext-*-win64.zip
