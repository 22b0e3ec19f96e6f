#!/usr/bin/env bash
# Runs the session fuzzer's generator against one long-lived simulated host (the module loaded
# once, no unload between sessions) for the given time and prints the process's resident memory
# every minute. ASan's quarantine is kept small so that it does not hide growth for long.
#   scripts/soak.sh [seconds, default 3600] [seed, default 1]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3600}
seed=${2:-1}
bash scripts/deps.sh clang libclang-rt-14-dev
cmake --preset native-fuzz >/dev/null
cmake --build --preset native-fuzz --target session_soak
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=16} \
    exec build/native-fuzz/bin/session_soak "$seconds" "$seed"
