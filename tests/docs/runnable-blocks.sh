#!/usr/bin/env bash
# Runs every shell block of the given Markdown files that is marked as runnable (a fence whose
# info string is "sh runnable") and fails when one exits non-zero.
#
# usage: runnable-blocks.sh SOURCE_DIR BUILD_DIR FILE...   (FILEs relative to SOURCE_DIR)
#
# The docs write their commands for the project root with the native-asan build. Each block runs
# in a fresh temporary folder that looks like that root: a symbolic link for each entry of the
# source folder and build/native-asan linked to BUILD_DIR, the build this test belongs to (so
# the TSan stage runs the blocks with its own binaries). The commands run exactly as written
# and no block sees what an earlier one left; the folders are the sources' own, so the blocks
# write only into folders of their own.
set -uo pipefail
source_dir=$1
build_dir=$2
shift 2

blocks=$(mktemp -d)
trap 'rm -rf "$blocks"' EXIT

# One file per block, named after the Markdown file and the line of its opening fence.
for doc in "$@"; do
    [ -f "$source_dir/$doc" ] || { echo "no such file: $doc"; exit 1; }
    # Fences as CommonMark has them: ``` or ~~~ (or longer), closed by a fence of the same
    # character at least as long; a fence inside another block is that block's text.
    awk -v out="$blocks" -v doc="$doc" '
        function fenceOf(line) { return match(line, /^(```+|~~~+)/) ? substr(line, 1, RLENGTH) : "" }
        fence != "" {
            f = fenceOf($0)
            if (f != "" && substr(f, 1, 1) == substr(fence, 1, 1) && length(f) >= length(fence) &&
                substr($0, length(f) + 1) ~ /^[[:space:]]*$/) {
                fence = ""
                if (file != "") { close(file); file = "" }
            } else if (file != "") {
                print > file
            }
            next
        }
        fenceOf($0) != "" {
            fence = fenceOf($0)
            info = substr($0, length(fence) + 1)
            if (info ~ /^[[:space:]]*sh[[:space:]]+runnable[[:space:]]*$/) {
                name = doc; gsub("/", "_", name)
                file = sprintf("%s/%s_%05d", out, name, NR)
                print "# " doc ":" NR > file
            } else if (info ~ /runnable/) {
                # A misspelt marker would leave its block untested without a word.
                print doc ":" NR ": a runnable block is marked \"sh runnable\", not \"" info "\"" > "/dev/stderr"
                bad = 1
            }
        }
        END {
            if (fence != "") { print doc ": a block without its closing fence" > "/dev/stderr"; exit 1 }
            if (bad) exit 1
        }
    ' "$source_dir/$doc" || exit 1
done

count=$(find "$blocks" -type f | wc -l)
if [ "$count" -eq 0 ]; then
    echo "no block marked \`\`\`sh runnable in: $*"
    exit 1
fi

failed=0
for block in $(find "$blocks" -type f | sort); do
    label=$(head -1 "$block" | cut -c3-)
    root=$(mktemp -d)
    for entry in "$source_dir"/* "$source_dir"/.[!.]*; do
        [ -e "$entry" ] || continue
        case $(basename "$entry") in build | .git) continue ;; esac
        ln -s "$entry" "$root/$(basename "$entry")"
    done
    mkdir "$root/build"
    ln -s "$build_dir" "$root/build/native-asan"
    output=$(cd "$root" && timeout 120 bash -e -o pipefail "$block" </dev/null 2>&1)
    status=$?
    rm -rf "$root"
    if [ $status -ne 0 ]; then
        echo "FAILED (exit code $status): $label"
        sed 's/^/    | /' "$block"
        echo "    output:"
        printf '%s\n' "$output" | tail -40 | sed 's/^/    > /'
        failed=1
    else
        echo "ok: $label"
    fi
done
echo "$count runnable blocks"
exit $failed
