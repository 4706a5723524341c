#!/usr/bin/env bash
# Installs what the build needs (only what is missing), then configures and
# builds. Sourced by run.sh and test.sh.
set -euo pipefail
ZT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZT_BUILD="${ZT_BUILD_DIR:-$ZT_ROOT/build}"
# The test command's build: clang with the sanitizers, tests and fuzzers.
ZT_TEST_BUILD="${ZT_TEST_BUILD_DIR:-$ZT_ROOT/build-test}"

zt_step() { printf '==> %s\n' "$*"; }

zt_install_missing() {
  local pkgs=(cmake ninja-build g++ ccache pkg-config libgtest-dev libgmock-dev
              libbenchmark-dev clang libclang-rt-14-dev libicu-dev uuid-dev zlib1g-dev
              python3 binutils libcurl4-openssl-dev libcpp-httplib-dev)
  local missing=()
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    zt_step "all packages present"
    return
  fi
  zt_step "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

zt_configure_and_build() {
  zt_step "configuring in $ZT_BUILD"
  # Line tables only: stack traces keep file and line, and the build is a
  # fifth cheaper than with full debug information.
  cmake -S "$ZT_ROOT" -B "$ZT_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
  zt_step "building"
  cmake --build "$ZT_BUILD" -- "$@"
}

# One build serves every check: the tests and the fuzz targets, compiled once
# with clang under AddressSanitizer and UndefinedBehaviorSanitizer (fuzz
# coverage instrumentation included), in a folder of its own so that run.sh's
# optimised GCC build is untouched.
zt_configure_and_build_checked() {
  zt_step "configuring in $ZT_TEST_BUILD (clang, sanitizers)"
  cmake -S "$ZT_ROOT" -B "$ZT_TEST_BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DZT_SANITIZE=ON -DZT_BUILD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
  zt_step "building"
  cmake --build "$ZT_TEST_BUILD" -- "$@"
}

# What the sanitized programs do on a report: stop at the first one with a
# non-zero status, so the test or fuzz run that caused it fails. Leak checks
# stay on. allocator_may_return_null: a refused allocation answers null, as
# the C library does, instead of ending the process; the allocator's tests
# ask for more than any machine has and expect the bad-allocation error the
# code makes of that null. No report is suppressed.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
