#!/usr/bin/env bash
# Builds the Debian package of a configured and built tree and checks it as a distribution
# would: lintian on the package, desktop-file-validate on its menu entry, and appstreamcli on its
# AppStream metadata, alone and together with the rest of the package (the menu entry it
# launches), and asks the packaged program for its version and usage, without a display. Fails
# on any error, warning or informational tag of lintian, except those allowed below, on any
# remark of desktop-file-validate, and on AppStream's errors and warnings (its informational
# notes are shown but pass).
# Usage: tools/check-package.sh BUILD_DIR
set -euo pipefail

# lintian tags the package may carry: each tag's name, with a comment above it saying why the
# package is right as it is.
allowed_tags=(
  # Of the C library's functions that the hardening flags can check, the program calls fread,
  # with a block and a size the compiler proves safe, so the unchecked function is called, and
  # getcwd, into room on the heap, which no check sees: nothing is left to check, as the tag's
  # description allows ("all unfortified calls have already been fully validated at
  # compile-time").
  hardening-no-fortify-functions
)

build_dir=$(realpath "${1:?usage: tools/check-package.sh BUILD_DIR}")
work="$build_dir/check-package"
rm -rf "$work"
mkdir -p "$work"

echo "-- cpack -G DEB"
if ! (cd "$build_dir" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
packages=("$work"/package/*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
  echo "expected one package in $work/package, found: ${packages[*]}"
  exit 1
fi
package=${packages[0]}
dpkg-deb -x "$package" "$work/root"

# lintian refuses to run as root unless told to, and CI runs as root; it never needs stdin.
echo "-- lintian $(basename "$package")"
suppress=()
if [ ${#allowed_tags[@]} -gt 0 ]; then
  echo "allowed lintian tags: ${allowed_tags[*]}"
  suppress=(--suppress-tags "$(IFS=,; echo "${allowed_tags[*]}")")
fi
lintian --allow-root --fail-on error,warning,info --display-info "${suppress[@]}" "$package" \
  </dev/null

# The packaged program answers its command line without a display, as the version it is; its
# manual page describes the options.
echo "-- scanfill --version, --help and the manual page"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
program=$work/root/usr/bin/scanfill
said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version </dev/null | head -n 1)
[ "$said" = "scanfill $version" ] || { echo "--version says '$said', not 'scanfill $version'"; exit 1; }
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help </dev/null)
manual=$(zcat "$work/root/usr/share/man/man1/scanfill.1.gz")
for option in trace picture help version; do
  grep -q -- "^  --$option " <<<"$usage" || { echo "--help does not describe --$option"; exit 1; }
  grep -q -- "^\.BR* \\\\-\\\\-$option" <<<"$manual" ||
    { echo "the manual page does not describe --$option"; exit 1; }
done

echo "-- desktop-file-validate"
for entry in "$work"/root/usr/share/applications/*.desktop; do
  # It exits 0 on warnings and hints, so anything it says fails the check.
  if ! remarks=$(desktop-file-validate "$entry" 2>&1) || [ -n "$remarks" ]; then
    echo "$remarks"
    exit 1
  fi
done

echo "-- appstreamcli validate"
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net "$work/root"

echo "-- The package passes: $package"
