#!/bin/bash
# tools/install-deps.sh as root, as a user with sudo, and as a user without a usable one, with
# stand-ins for id, dpkg-query, apt-get and sudo (tests/deps/stubs.sh): who runs apt-get, with
# which packages, whether the non-interactive setting reaches it, and that without root or sudo
# nothing is installed and one line says what to run as root; and that the web set asks for
# Debian's npm only where the machine has no npm.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
install_deps=$source_dir/tools/install-deps.sh
source "$source_dir/tests/deps/stubs.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Two sets, one package of them there already.
sets=(run headless)
mapfile -t wanted < <("$install_deps" --list "${sets[@]}")
[ ${#wanted[@]} -ge 2 ] || { echo "FAIL: the sets name fewer than two packages"; exit 1; }
export STUB_INSTALLED=$work/installed STUB_LOG=$work/log
echo "${wanted[1]}" >"$STUB_INSTALLED"
missing=("${wanted[0]}" "${wanted[@]:2}")
update="apt-get update -q"
install_command="apt-get install -y -q --no-install-recommends -o Dpkg::Options::=--force-unsafe-io"
install="$install_command ${missing[*]}"
for_root="apt-get update && apt-get install --no-install-recommends ${missing[*]}"

# run CASE UID SUDO [terminal]: runs install-deps.sh for the sets as user UID with the sudo
# stand-in SUDO (none, sudo, sudo-with-password), with no standard input, or on a terminal
# when the fourth argument is "terminal"; leaves its status, output and the log in $status,
# $out, $err and $log.
run() {
  local name=$1 uid=$2 sudo=$3 stubs=$work/$1
  make_stubs "$stubs" "$sudo"
  # An npm of the machine's own, when the test wants one.
  if [ -n "${npm_there:-}" ]; then
    printf '#!/bin/bash\necho 11.0.0\n' >"$stubs/npm"
    chmod +x "$stubs/npm"
  fi
  : >"$STUB_LOG"
  if [ "${4:-}" = terminal ]; then
    # script(1) gives the command a terminal of its own; its output then comes through it.
    STUB_UID=$uid PATH=$stubs /usr/bin/script -qec "$install_deps ${sets[*]}" /dev/null \
      </dev/null >"$work/out" 2>"$work/err"
  else
    STUB_UID=$uid DEBIAN_FRONTEND=readline PATH=$stubs "$install_deps" "${sets[@]}" \
      </dev/null >"$work/out" 2>"$work/err"
  fi
  status=$?
  out=$(tr -d '\r' <"$work/out")
  err=$(cat "$work/err")
  log=$(cat "$STUB_LOG")
}

# apt-get's calls as the log shows them; the argument is empty when root ran it, "by sudo"
# when sudo did.
expected_apt() {
  printf '%s | DEBIAN_FRONTEND=noninteractive | %s\n' "$update" "$1" "$install" "$1"
}
apt_calls() { grep '^apt-get ' <<<"$log"; }

# --- Allowed to install --------------------------------------------------------------------

# expect_installed HOW BY: the last run ended well, with apt-get's calls made by BY ('' for
# root, "by sudo"); HOW says who ran it, for the messages.
expect_installed() {
  [ "$status" -eq 0 ] || fail "$1: exit status $status: $err $out"
  [ "$(apt_calls)" = "$(expected_apt "$2")" ] ||
    fail "$1: apt-get was called as
$(apt_calls)
instead of
$(expected_apt "$2")"
}

run root 0 none
expect_installed "as root" ''
run sudo 1000 sudo
expect_installed "with sudo" 'by sudo'
run password-on-terminal 1000 sudo-with-password terminal
expect_installed "with sudo asking for a password on a terminal" 'by sudo'

# --- Nothing to install --------------------------------------------------------------------

printf '%s\n' "${wanted[@]}" >"$STUB_INSTALLED"
for uid in 0 1000; do
  run all-there-$uid "$uid" none
  [ "$status" -eq 0 ] && [ -z "$log" ] && [ -z "$out$err" ] ||
    fail "with everything there (uid $uid): status $status, calls '$log', output '$out$err'"
done
echo "${wanted[1]}" >"$STUB_INSTALLED"

# --- Not allowed to install: stops at once with the command to run as root -----------------

for case in "no-sudo none" "sudo-with-password sudo-with-password"; do
  read -r name sudo <<<"$case"
  run "$name" 1000 "$sudo"
  [ "$status" -ne 0 ] || fail "$name: exit status 0"
  [ -z "$(apt_calls)" ] || fail "$name: apt-get was called: $(apt_calls)"
  grep '^sudo' <<<"$log" | grep -q -v '^sudo -n ' &&
    fail "$name: sudo was called other than with -n, and would have asked for a password: $log"
  [ "$(wc -l <<<"$err")" -eq 1 ] && [ -z "$out" ] ||
    fail "$name: not one line on standard error alone: '$out' '$err'"
  [[ "$err" == *"as root, run: $for_root" ]] ||
    fail "$name: the line does not end in the command to run as root: $err"
done

# --- npm, for the web page's test driver ---------------------------------------------------

# The web set with none of its packages there: Debian's npm is asked for exactly when the
# machine has no npm command; one that is there, with the newer Node.js it came with, is used.
sets=(web)
: >"$STUB_INSTALLED"
for npm_there in yes ''; do
  run "npm-there-${npm_there:-no}" 0 none
  asked=$(grep '^apt-get install ' <<<"$log")
  [ "$status" -eq 0 ] && [ -n "$asked" ] ||
    fail "the web set (npm there: ${npm_there:-no}): status $status, calls '$log'"
  if [ -n "$npm_there" ]; then
    [[ " ${asked%% |*} " == *" npm "* ]] && fail "with npm there, npm was asked for: $asked"
  else
    [[ " ${asked%% |*} " == *" npm "* ]] || fail "without npm, npm was not asked for: $asked"
  fi
done
# Without npm, and the rest of the set there, npm alone is installed.
mapfile -t web_set < <(PATH=$work/npm-there-yes "$install_deps" --list web)
printf '%s\n' "${web_set[@]}" >"$STUB_INSTALLED"
run npm-alone 0 none
install="$install_command npm"
[ "$(apt_calls)" = "$(expected_apt '')" ] ||
  fail "without npm and the rest of the web set there, apt-get was called as $(apt_calls)"
npm_there=

# --- A set that does not exist -------------------------------------------------------------

sets=(run no-such-set)
run unknown-set 0 none
[ "$status" -ne 0 ] && [ -z "$log" ] || fail "an unknown set: status $status, calls '$log'"
[[ "$err" == *"no-such-set"* ]] || fail "an unknown set: not named in '$err'"

[ "$failures" -eq 0 ] && echo "ok - install-deps.sh as root, with sudo and without"
