#!/usr/bin/env bash
# Builds the libFuzzer target of the SysEx paths with clang (ASan+UBSan) and fuzzes it for
# the given number of seconds (default 60), starting from the saved corpus. New inputs stay in
# build/native-fuzz/corpus; a crash leaves its input in build/native-fuzz and exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
# libFuzzer's runtime is packaged apart from the compiler (Debian 12's clang is version 14).
bash scripts/deps.sh clang libclang-rt-14-dev
cmake --preset native-fuzz >/dev/null
cmake --build --preset native-fuzz
mkdir -p build/native-fuzz/corpus
cp -n fuzz/corpus/sysex/* build/native-fuzz/corpus/
cd build/native-fuzz
./bin/sysex_fuzz -max_total_time="$seconds" -max_len=1024 corpus
