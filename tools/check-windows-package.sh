#!/usr/bin/env bash
# Builds the Windows package of a configured and built Windows tree (cmake --preset windows) and
# checks it: scanfill-VERSION-win64.zip holds exactly scanfill.exe, data.txt, README.md and
# LICENSE in its folder, and a folder examples with every file of examples/ (the cases that
# teach and their list), all but the program as in the sources; scanfill.exe is a 64-bit GUI
# program that needs no DLL beyond those every Windows has.
# Usage: tools/check-windows-package.sh BUILD_DIR
set -euo pipefail
build_dir=$(realpath "${1:?usage: tools/check-windows-package.sh BUILD_DIR}")
sources=$(realpath "$(dirname "$0")/..")
source "$(dirname "$0")/zip-package.sh"
examples=()
for file in "$sources"/examples/*; do examples+=("examples/$(basename "$file")"); done
# The archive lists the folder itself too.
check_zip "$build_dir" win64 LICENSE README.md data.txt scanfill.exe examples/ "${examples[@]}"
for file in LICENSE README.md "${examples[@]}"; do cmp "$sources/$file" "$unpacked/$file"; done
cmp "$sources/examples/data.txt" "$unpacked/data.txt"

echo "-- scanfill.exe"
exe=$unpacked/scanfill.exe
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q '^Magic[[:space:]]*020b' <<<"$headers" || { echo "not a 64-bit program"; exit 1; }
grep -q 'Subsystem[[:space:]]*00000002' <<<"$headers" || { echo "not a GUI program"; exit 1; }
# Windows' own DLLs only (ole32 for the Windows Imaging Component, which encodes --picture's
# PNG); the C++ runtime, libgcc and winpthread are linked in.
system_dlls='^(KERNEL32|USER32|GDI32|COMCTL32|WINMM|ole32|msvcrt)\.dll$'
others=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | grep -v -i -E "$system_dlls" || true)
[ -z "$others" ] || { echo "scanfill.exe needs DLLs Windows does not have: $others"; exit 1; }
x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug' && { echo "not stripped"; exit 1; }
echo "$(stat -c %s "$exe") bytes, needs $(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" |
  tr '\n' ' ')"
