# shellcheck shell=bash
# Sourced by the scripts that run Windows programs under Wine (the Wine session, the
# end-to-end tests, the pace benchmark): wine_environment PREFIX exports what every Wine
# process of a session is started with.
#
# Wine maps Windows file names to the Unix ones through the locale's character set, so in the
# C or POSIX locale, which is what a machine or container with no LANG set runs in, a name
# beyond ASCII cannot even be made. The tests check how the program handles such names, not
# the machine's locale, so Wine gets a UTF-8 one of its own: C.UTF-8, which glibc has built in,
# so it exists without the locales package. CMakeLists.txt gives the test programs the same.
wine_environment() {
  # Wine wants an absolute path.
  export WINEPREFIX
  WINEPREFIX=$(realpath -m "$1")
  export WINEDEBUG=-all
  # No Mono or Gecko: nothing here needs them, and their installers would ask through dialogs.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LC_ALL=C.UTF-8
}
