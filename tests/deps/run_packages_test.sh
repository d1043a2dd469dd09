#!/bin/bash
# What ./run.sh installs on a machine that has none of the packages: none of the test set's
# packages (tools/install-deps.sh --list test), neither named nor pulled in by what is named,
# with a display and without one; and without one, the packages of the tools that run the
# window in a virtual X server. run.sh runs as root with the stand-ins of tests/deps/stubs.sh,
# whose apt-get writes down what it is asked to install and then fails, which stops run.sh
# there; nothing is installed or built.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/tests/deps/stubs.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mapfile -t test_set < <("$source_dir/tools/install-deps.sh" --list test)
[ ${#test_set[@]} -gt 0 ] || { echo "FAIL: the test set names no package"; exit 1; }
make_stubs "$work/stubs"
STUB_LOG=$work/log

# installed_by_run_sh VARIABLE=VALUE...: the packages run.sh asks apt-get to install, one a
# line, in an environment of only these variables; its standard error in $work/err.
installed_by_run_sh() {
  : >"$STUB_LOG"
  env -i STUB_UID=0 STUB_INSTALLED=/dev/null STUB_LOG="$STUB_LOG" STUB_APT_FAILS=yes \
    PATH="$work/stubs" "$@" "$source_dir/run.sh" </dev/null >/dev/null 2>"$work/err"
  local line words word option_value=
  line=$(grep '^apt-get install ' "$STUB_LOG") || return 0
  line=${line#apt-get install }
  read -ra words <<<"${line%% |*}"
  for word in "${words[@]}"; do
    if [ -n "$option_value" ]; then
      option_value=
    elif [ "$word" = -o ]; then
      option_value=yes
    elif [[ "$word" != -* ]]; then
      echo "$word"
    fi
  done
}

# Every package that those named depend on, as far as this machine has them: apt-cache reads
# the dependencies of installed packages from dpkg's own records, so no package list is needed.
closure() {
  apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "$@" 2>/dev/null | grep -v '^ ' | sort -u
}

for environment in DISPLAY=:99 WAYLAND_DISPLAY=wayland-0 none; do
  if [ "$environment" = none ]; then
    mapfile -t named < <(installed_by_run_sh)
  else
    mapfile -t named < <(installed_by_run_sh "$environment")
  fi
  if [ ${#named[@]} -eq 0 ]; then
    fail "$environment: run.sh asked for no package: $(cat "$work/err")"
    continue
  fi
  for package in "${named[@]}"; do
    dpkg-query -W "$package" >/dev/null 2>&1 ||
      fail "$environment: run.sh asks for '$package', which is no package installed here"
  done
  mapfile -t pulled < <(closure "${named[@]}")
  for package in "${test_set[@]}"; do
    for candidate in "${named[@]}"; do
      [ "$candidate" = "$package" ] &&
        fail "$environment: run.sh installs $package, of the test set"
    done
    for candidate in "${pulled[@]}"; do
      [ "$candidate" = "$package" ] &&
        fail "$environment: what run.sh installs pulls in $package, of the test set"
    done
  done

  # Without a display, the packages that hold the virtual X server and the tools that press
  # the button and save the picture; with one, none of them.
  headless_tools=()
  for tool in Xvfb xdotool import; do
    path=$(type -P "$tool") || { fail "$tool is not installed here"; continue; }
    owner=$(dpkg -S "$(realpath "$path")" | cut -d: -f1)
    grep -qx "$owner" < <(printf '%s\n' "${pulled[@]}") && headless_tools+=("$tool")
  done
  if [ "$environment" = none ]; then
    [ ${#headless_tools[@]} -eq 3 ] ||
      fail "without a display, run.sh installs of Xvfb, xdotool and import only:" \
        "${headless_tools[*]}"
    grep -q "no display" "$work/err" || fail "without a display, run.sh does not say so"
  else
    [ ${#headless_tools[@]} -eq 0 ] || fail "$environment: run.sh installs" \
      "${headless_tools[*]}, which only a machine without a display needs"
  fi
done

[ "$failures" -eq 0 ] && echo "ok - run.sh installs nothing of the test set"
