# shellcheck shell=bash
# Sourced by the tests of tools/install-deps.sh and of what run.sh installs. They run the real
# scripts with a PATH of their own that holds only bash, env, dirname and true, and stand-ins
# for the commands that would touch the machine's packages or privileges: id (which user this
# is), dpkg-query (which packages are there), apt-get (writes what it was asked to the log and
# installs nothing) and, when a test wants one, sudo. So the machine's packages stay as they
# are, whoever runs the tests, and nothing waits for standard input.
#
# The stand-ins read:
#   STUB_UID        what `id -u` says
#   STUB_INSTALLED  a file naming the packages that are there, one a line
#   STUB_LOG        where apt-get and sudo write one line per call
#   STUB_APT_FAILS  if set, `apt-get install` fails (after writing its line), as when a
#                   download breaks, so that a script calling it stops there
# make_stubs DIR [sudo|sudo-with-password]: makes the PATH in DIR, with sudo as asked: "sudo"
# runs anything; "sudo-with-password" asks for a password, so it fails with -n, and without a
# terminal to type it on.

make_stubs() {
  local dir=$1 tool
  mkdir -p "$dir"
  for tool in bash env dirname true; do ln -s "$(type -P "$tool")" "$dir/$tool"; done

  cat >"$dir/id" <<'EOF'
#!/bin/bash
[ "$*" = -u ] && { echo "$STUB_UID"; exit 0; }
exec /usr/bin/id "$@"
EOF

  # As `dpkg-query -W -f='${Status}' PACKAGE` answers.
  cat >"$dir/dpkg-query" <<'EOF'
#!/bin/bash
package=${!#}
if [ -f "$STUB_INSTALLED" ]; then
  while read -r installed; do
    [ "$installed" = "$package" ] && { echo -n "install ok installed"; exit 0; }
  done <"$STUB_INSTALLED"
fi
echo "dpkg-query: no packages found matching $package" >&2
exit 1
EOF

  # One line per call: the arguments, the DEBIAN_FRONTEND it sees, and whether sudo ran it.
  cat >"$dir/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get $* | DEBIAN_FRONTEND=${DEBIAN_FRONTEND-unset} | ${SUDO_USER:+by sudo}" >>"$STUB_LOG"
[ "$1" = install ] && [ -n "${STUB_APT_FAILS:-}" ] && exit 100
exit 0
EOF

  # Like sudo's env_reset: the command starts with PATH and the SUDO_ variables, nothing else
  # of the caller's environment.
  if [ "${2:-}" = sudo ] || [ "${2:-}" = sudo-with-password ]; then
    cat >"$dir/sudo" <<EOF
#!/bin/bash
kind=${2}
EOF
    cat >>"$dir/sudo" <<'EOF'
echo "sudo $* | terminal: $([ -t 0 ] && echo yes || echo no)" >>"$STUB_LOG"
if [ "$kind" = sudo-with-password ] && [ "$1" = -n ]; then
  echo "sudo: a password is required" >&2
  exit 1
fi
if [ "$kind" = sudo-with-password ] && [ ! -t 0 ]; then
  echo "sudo: a terminal is required to read the password" >&2
  exit 1
fi
[ "$1" = -v ] && exit 0
[ "$1" = -n ] && shift
exec /usr/bin/env -i PATH="$PATH" SUDO_USER=tester STUB_LOG="$STUB_LOG" \
  STUB_APT_FAILS="${STUB_APT_FAILS:-}" "$@"
EOF
  fi
  chmod +x "$dir"/id "$dir"/dpkg-query "$dir"/apt-get
  [ -f "$dir/sudo" ] && chmod +x "$dir/sudo"
  return 0
}
