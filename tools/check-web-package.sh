#!/usr/bin/env bash
# Builds the web package of a configured and built web tree (cmake --preset web) and checks it:
# scanfill-VERSION-web.zip holds, in its folder, exactly the site as built in BUILD_DIR/site,
# index.html at the folder's root, ready for any static host.
# Usage: tools/check-web-package.sh BUILD_DIR
set -euo pipefail
build_dir=$(realpath "${1:?usage: tools/check-web-package.sh BUILD_DIR}")
site=$build_dir/site
work="$build_dir/check-package"
rm -rf "$work"
mkdir -p "$work"

echo "-- cpack -G ZIP"
if ! (cd "$build_dir" && cpack -G ZIP -B "$work/package") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
name=scanfill-$version-web
zip=$work/package/$name.zip
[ -f "$zip" ] || { echo "no $name.zip in $work/package: $(ls "$work/package")"; exit 1; }

echo "-- contents of $name.zip"
expected=$(printf '%s\n' LICENSE.txt index.html scanfill.js scanfill.svg scanfill.wasm |
  sed "s|^|$name/|")
listed=$(cd "$work" && cmake -E tar tf "$zip" | sort)
if [ "$listed" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$listed") || true
  exit 1
fi
(cd "$work" && cmake -E tar xf "$zip")
for file in "$site"/*; do cmp "$file" "$work/$name/$(basename "$file")"; done
total=0
for file in "$work/$name"/*; do total=$((total + $(gzip -9c "$file" | wc -c))); done
echo "$(du -sb "$work/$name" | cut -f1) bytes, $total bytes with gzip -9"
