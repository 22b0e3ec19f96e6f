#!/usr/bin/env bash
# Fetches Debian's source package PACKAGE, unpacked with Debian's patches, into DEST (replaced).
# Usage: debian-source.sh PACKAGE DEST. apt works from a private deb-src list made from the
# machine's own Debian sources, in a folder beside DEST that is removed again, so the
# machine's apt configuration stays as it is.
set -euo pipefail
package=$1
dest=$2
mkdir -p "$(dirname "$dest")"
work=$(mktemp -d "$(cd "$(dirname "$dest")" && pwd)/.debian-source.XXXXXX")
trap 'rm -rf "$work"' EXIT
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d" "$work/fetch"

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
[ "$found" = 1 ] || { echo "debian-source: no Debian sources file" >&2; exit 1; }

apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")
apt-get "${apt_opts[@]}" update -qq
(cd "$work/fetch" && apt-get "${apt_opts[@]}" source -qq "$package" >/dev/null)
src=$(find "$work/fetch" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -1)
[ -n "$src" ] || { echo "debian-source: $package not unpacked" >&2; exit 1; }
rm -rf "$dest"
mv "$src" "$dest"
