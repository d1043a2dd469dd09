#!/usr/bin/env bash
# Measures ./run.sh or ./test.sh as a new user or a new CI machine meets it: on a fresh Debian 12
# made by debootstrap, with git the only package added, the committed HEAD of this checkout
# cloned in, and no display, started as a container starts: as root, with no standard input and
# no locale set (no LANG or LC_ variable). Prints what apt-get downloaded and installed and the
# seconds from the start to the end; the whole output, every line stamped with its second, is
# kept in ROOT.log.
#
# ./run.sh runs twice, the first time on the fresh system and then again, and for each the
# seconds until the window shows are printed too (headless-run.sh says so as soon as the window
# is viewable on the virtual display). ./test.sh runs once, and the seconds at which each of its
# steps began are printed too.
#
# usage (as root, with debootstrap and Debian's mirror at hand):
#   tools/measure-first-run.sh ROOT [run.sh|test.sh]      (run.sh if not named)
# The fresh system is kept in ROOT.base and copied to ROOT for each measurement; remove both
# when done. Neither belongs in the repository.
set -euo pipefail

script=${2:-run.sh}
if [ $# -lt 1 ] || [ $# -gt 2 ] || [ "$(id -u)" -ne 0 ] ||
  { [ "$script" != run.sh ] && [ "$script" != test.sh ]; }; then
  echo "usage (as root): $0 ROOT [run.sh|test.sh]" >&2
  exit 2
fi
root=$(realpath -m "$1")
base=$root.base
log=$root.log
source_dir=$(cd "$(dirname "$0")/.." && pwd)

mounted=()
mount_in() {
  mount -t proc proc "$1/proc"
  mount -t sysfs sysfs "$1/sys"
  mount --rbind /dev "$1/dev"
  mount --make-rslave "$1/dev"
  mounted=("$1/dev" "$1/sys" "$1/proc")
}
unmount() {
  local point
  for point in "${mounted[@]}"; do umount -R "$point"; done
  mounted=()
}
trap unmount EXIT

if [ ! -d "$base" ]; then
  debootstrap bookworm "$base"
  mount_in "$base"
  chroot "$base" apt-get update -q
  chroot "$base" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q git
  unmount
fi

rm -rf "$root"
cp -a "$base" "$root"
# Where this machine reaches the network through a proxy that signs with a certificate of its
# own, npm needs it too: the machine's local certificates go into the fresh system, and Node is
# told of them as here.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  chroot "$root" update-ca-certificates >/dev/null
fi
node_certificates=()
[ -n "${NODE_EXTRA_CA_CERTS:-}" ] && node_certificates=(NODE_EXTRA_CA_CERTS="$NODE_EXTRA_CA_CERTS")
git -C "$source_dir" bundle create "$root/tmp/scanfill.bundle" HEAD
chroot "$root" git -c advice.detachedHead=false clone -q /tmp/scanfill.bundle /root/scanfill
mount_in "$root"

attempts=(first again)
[ "$script" = test.sh ] && attempts=(first)
: >"$log"
microseconds() { echo "${EPOCHREALTIME/./}"; }
seconds_since() {
  local tenths=$((($(microseconds) - $1) / 100000))
  echo "$((tenths / 10)).$((tenths % 10))"
}
for attempt in "${attempts[@]}"; do
  start=$(microseconds)
  status=0
  chroot "$root" env -i "${node_certificates[@]}" HOME=/root TERM=dumb \
    PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/scanfill && ./$script" </dev/null 2>&1 |
    while IFS= read -r line; do
      printf '%7s %s\n' "$(seconds_since "$start")" "$line"
    done >"$root.$attempt.log" || status=$?
  ended=$(seconds_since "$start")
  cat "$root.$attempt.log" >>"$log"
  echo "== ./$script, $attempt: exit status $status"
  grep -E 'Need to get|After this operation' "$root.$attempt.log" | cut -c9- || echo "no packages"
  if [ "$script" = run.sh ]; then
    showing=$(grep -m 1 'the window is showing' "$root.$attempt.log" | awk '{print $1}')
    echo "window showing after ${showing:-never} s; ended after $ended s"
  else
    # test.sh's steps, each with the second it began at.
    grep -E '^ *[0-9.]+ == ' "$root.$attempt.log" || true
    echo "ended after $ended s"
  fi
  rm "$root.$attempt.log"
done
