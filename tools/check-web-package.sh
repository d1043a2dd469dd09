#!/usr/bin/env bash
# Builds the web package of a configured and built web tree (cmake --preset web) and checks it:
# scanfill-VERSION-web.zip holds, in its folder, exactly the site as built in BUILD_DIR/site,
# index.html at the folder's root, ready for any static host.
# Usage: tools/check-web-package.sh BUILD_DIR
set -euo pipefail
build_dir=$(realpath "${1:?usage: tools/check-web-package.sh BUILD_DIR}")
site=$build_dir/site
source "$(dirname "$0")/zip-package.sh"
check_zip "$build_dir" web LICENSE.txt check.js check.wasm index.html manifest.webmanifest \
  offline.js page.css scanfill.js scanfill.svg scanfill.wasm service-worker.js
for file in "$site"/*; do cmp "$file" "$unpacked/$(basename "$file")"; done
total=0
for file in "$unpacked"/*; do total=$((total + $(gzip -9c "$file" | wc -c))); done
echo "$(du -sb "$unpacked" | cut -f1) bytes, $total bytes with gzip -9"
