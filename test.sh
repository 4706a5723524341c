#!/usr/bin/env bash
# Sets up, builds and runs every test suite under the sanitizers, and fuzzes
# the expression language and the archive reader briefly; CTest's summary is
# the last thing printed.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
zt_install_missing

# Includes follow the direction of the layers; checked before anything builds.
zt_step "checking the layers"
python3 "$ZT_ROOT/scripts/check_layers.py" "$ZT_ROOT"

zt_configure_and_build_checked

# Each fuzzer, briefly over its seed corpus. Any crash, sanitizer report or
# leak fails the run; the crashing input is kept in the build folder.
ZT_FUZZ_WORK="$(mktemp -d)"
trap 'rm -rf "$ZT_FUZZ_WORK"' EXIT
zt_fuzz() {
  local name="$1" corpus="$ZT_ROOT/fuzz/corpus/$2"
  local binary="$ZT_TEST_BUILD/fuzz/fuzz_$name"
  if [ ! -x "$binary" ]; then
    zt_step "no fuzz_$name in this tree: skipped"
    return
  fi
  zt_step "fuzzing: $name"
  mkdir -p "$ZT_FUZZ_WORK/$name"
  local log="$ZT_TEST_BUILD/fuzz-$name.log"
  if ! "$binary" -max_total_time=10 -artifact_prefix="$ZT_TEST_BUILD/fuzz-$name-" \
      "$ZT_FUZZ_WORK/$name" "$corpus" >"$log" 2>&1; then
    cat "$log"
    echo "the $name fuzzer found a crash" >&2
    exit 1
  fi
  tail -n 1 "$log"
}
zt_fuzz expression expr
zt_fuzz archive archive

zt_step "running tests"
cd "$ZT_TEST_BUILD"
ctest --output-on-failure -j "$(nproc)"
