#!/usr/bin/env bash
# Cross-builds Debian's libxml2 source package as a static mingw-w64 library, once per build
# folder: the simulator's XML on the windows target. Usage: libxml2-windows.sh DIR TOOLCHAIN
# leaves DIR/src (the unpacked source) and DIR/build (libxml2.a and the generated
# libxml/xmlversion.h). The source comes through debian-source.sh.
set -euo pipefail
dir=$1
toolchain=$2
if [ -f "$dir/build/libxml2.a" ] && [ -f "$dir/build/libxml/xmlversion.h" ]; then
    exit 0
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
rm -rf "$dir/src" "$dir/build"
bash "$(dirname "$0")/debian-source.sh" libxml2 "$dir/src"

cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_ZLIB=OFF -DLIBXML2_WITH_LZMA=OFF \
    -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF \
    -DLIBXML2_WITH_TESTS=OFF -DLIBXML2_WITH_PROGRAMS=OFF >"$dir/configure.log"
cmake --build "$dir/build" --target LibXml2 >"$dir/build.log"
