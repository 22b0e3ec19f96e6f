#!/usr/bin/env bash
# Cross-builds Debian's libxml2 source package as a static mingw-w64 library, once per build
# folder: the simulator's XML on the windows target. Usage: libxml2-windows.sh DIR TOOLCHAIN
# leaves DIR/src (the unpacked source) and DIR/build (libxml2.a and the generated
# libxml/xmlversion.h). The source comes through apt with a private deb-src list made from the
# machine's own Debian sources, so the machine's apt configuration stays as it is.
set -euo pipefail
dir=$1
toolchain=$2
if [ -f "$dir/build/libxml2.a" ] && [ -f "$dir/build/libxml/xmlversion.h" ]; then
    exit 0
fi
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
apt_dir="$dir/apt"
rm -rf "$apt_dir" "$dir/fetch" "$dir/src" "$dir/build"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d" "$dir/fetch"

# deb-src entries for the same archives the machine installs from.
found=0
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    found=1
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    found=1
done
[ "$found" = 1 ] || { echo "libxml2-windows: no Debian sources file" >&2; exit 1; }

apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")
apt-get "${apt_opts[@]}" update -qq
(cd "$dir/fetch" && apt-get "${apt_opts[@]}" source -qq libxml2 >/dev/null)
src=$(find "$dir/fetch" -mindepth 1 -maxdepth 1 -type d -name 'libxml2-*' | head -1)
[ -n "$src" ] || { echo "libxml2-windows: source package not unpacked" >&2; exit 1; }
mv "$src" "$dir/src"

cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_ZLIB=OFF -DLIBXML2_WITH_LZMA=OFF \
    -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF \
    -DLIBXML2_WITH_TESTS=OFF -DLIBXML2_WITH_PROGRAMS=OFF >"$dir/configure.log"
cmake --build "$dir/build" --target LibXml2 >"$dir/build.log"
rm -rf "$dir/fetch" "$apt_dir"
