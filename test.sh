#!/usr/bin/env bash
# Runs every test of Scanfill: the formatting check, and ESLint on the page's scripts; the unit, widget, install and end-to-end
# tests (the last in a real X server it starts itself); the Debian package through lintian,
# desktop-file-validate and appstreamcli; the Windows build's unit and end-to-end tests under
# Wine and its ZIP package; the web build's unit tests under Node, its page end to end in
# headless Chromium and its ZIP package; the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer; and a minute of fuzzing the data file. A test that skips itself for
# want of a tool fails the run where CI=true (tools/run-tests.sh).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh run headless test web
jobs=$(nproc)

echo "== Formatting"
# The C++ and the page's scripts, tests and benchmarks alike (.clang-format).
git ls-files -- '*.cpp' '*.h' '*.js' '*.mjs' | xargs clang-format --dry-run -Werror

echo "== Build and test"
# run.sh may have set build/ up without the tests.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCANFILL_TESTS=ON -DSCANFILL_BENCH=ON
cmake --build build -j"$jobs"
tools/run-tests.sh build -j"$jobs"

echo "== Package"
tools/check-package.sh build

echo "== Windows"
# Cross-built with MinGW-w64 and run under Wine; the end-to-end tests drive the window through
# the X server with a probe that the Windows build makes for this machine.
cmake --preset windows
cmake --build build-windows -j"$jobs"
tools/run-tests.sh build-windows -j"$jobs"
tools/check-windows-package.sh build-windows

echo "== Web"
# Built with Emscripten for the browser: the fill's tests run under Node, the page end to end in
# Debian's headless Chromium; then its ZIP package. The end-to-end test's driver, playwright-core,
# comes from npm as tests/web/package-lock.json pins it, whenever the lock file is newer than what
# is installed; it drives Debian's Chromium, so no browser is downloaded, and no package's
# install script runs.
# tools/install-deps.sh installed Debian's npm above where the machine had none.
if ! command -v npm >/dev/null; then
  echo "test.sh: the web step needs npm for its test driver, and installing it failed" >&2
  exit 1
fi
if [ ! tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ]; then
  npm ci --prefix tests/web --ignore-scripts --no-audit --no-fund
fi
# ESLint's recommended rules over every script of the page, its tests and benchmarks.
tests/web/node_modules/.bin/eslint -c tests/web/eslint.config.mjs --ignore-pattern 'tests/web/node_modules/**' \
  site web platform/web tests/web bench tools
cmake --preset web
cmake --build build-web -j"$jobs"
tools/run-tests.sh build-web -j"$jobs"
tools/check-web-package.sh build-web

echo "== Sanitizers"
sanitizers="-fsanitize=address,undefined,float-cast-overflow,float-divide-by-zero"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  tools/run-tests.sh build-sanitize -j"$jobs" -LE e2e

echo "== Fuzzing"
fuzz/run.sh build-fuzz "${SCANFILL_FUZZ_SECONDS:-60}"

echo "== All tests passed"
