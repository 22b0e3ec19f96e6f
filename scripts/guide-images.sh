#!/usr/bin/env bash
# Takes the user guide's pictures again: builds the simulator and the module (native Release),
# serves the setup panel with the scene of scripts/guide-images.txt and photographs the page
# in headless Chromium (scripts/guide-images.mjs), writing docs/images/*.png.
# Run it after a change to the panel's skin or to the page, then look at the pictures and
# commit them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset native-release >/dev/null
cmake --build --preset native-release --target hostsim vokext

# playwright-core as the browser test pins it, installed into the build folder.
node_dir=build/native-release/guide-images
mkdir -p "$node_dir"
cp tests/browser/package.json tests/browser/package-lock.json scripts/guide-images.mjs "$node_dir/"
(cd "$node_dir" && npm ci --no-audit --no-fund --prefer-offline >/dev/null)

node "$node_dir/guide-images.mjs" "$PWD/build/native-release/bin/hostsim" \
    "$PWD/scripts/guide-images.txt" "$PWD/docs/images"
