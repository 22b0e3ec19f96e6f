#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan+UBSan) and fuzzes one of them for the given
# number of seconds, starting from its saved corpus:
#   scripts/fuzz.sh <sysex_fuzz|setup_fuzz|session_fuzz> [seconds, default 60]
# New inputs stay in build/native-fuzz/corpus/<target>; a crash leaves its input in
# build/native-fuzz/artifacts and exits non-zero. docs/fuzzing.md tells how to reproduce one.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-}
seconds=${2:-60}
case "$target" in
sysex_fuzz) seeds=(fuzz/corpus/sysex); options=(-max_len=1024) ;;
setup_fuzz) seeds=(fuzz/corpus/setup tests/setup/corpus); options=(-dict=fuzz/setup.dict) ;;
# A session may end with state that is meant to outlive it (a message the module-wide receive
# mailbox keeps for the next service); libFuzzer would then rescan the whole heap for leaks
# after that input. LeakSanitizer still checks the whole run at exit, as it does for the replay
# of the kept inputs in the tests.
session_fuzz) seeds=(fuzz/corpus/session); options=(-max_len=2048 -detect_leaks=0) ;;
*)
    echo "usage: scripts/fuzz.sh <sysex_fuzz|setup_fuzz|session_fuzz> [seconds]" >&2
    exit 2
    ;;
esac
# libFuzzer's runtime is packaged apart from the compiler (Debian 12's clang is version 14).
bash scripts/deps.sh clang libclang-rt-14-dev
cmake --preset native-fuzz >/dev/null
cmake --build --preset native-fuzz
work=build/native-fuzz/corpus/$target
mkdir -p "$work" build/native-fuzz/artifacts
for s in "${seeds[@]}"; do
    cp -n "$s"/* "$work"/
done
exec build/native-fuzz/bin/"$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build/native-fuzz/artifacts/ "${options[@]}" "$work"
