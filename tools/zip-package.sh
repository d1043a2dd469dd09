# shellcheck shell=bash
# Sourced by the ZIP package checks: check_zip BUILD_DIR KIND FILE... makes the package of a
# configured and built tree with cpack, scanfill-VERSION-KIND.zip, checks that its folder of the
# same name holds exactly the files named, and unpacks it. Sets work (the scratch folder, in
# BUILD_DIR), name (the package's name) and unpacked (its unpacked folder). Exits on a mismatch.
check_zip() {
  local build_dir=$1 kind=$2 version zip expected listed
  shift 2
  work=$build_dir/check-package
  rm -rf "$work"
  mkdir -p "$work"

  echo "-- cpack -G ZIP"
  if ! (cd "$build_dir" && cpack -G ZIP -B "$work/package") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
  fi
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
  name=scanfill-$version-$kind
  zip=$work/package/$name.zip
  [ -f "$zip" ] || { echo "no $name.zip in $work/package: $(ls "$work/package")"; exit 1; }

  echo "-- contents of $name.zip"
  expected=$(printf "$name/%s\n" "$@" | sort)
  listed=$(cd "$work" && cmake -E tar tf "$zip" | sort)
  if [ "$listed" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$listed") || true
    exit 1
  fi
  (cd "$work" && cmake -E tar xf "$zip")
  unpacked=$work/$name
}
