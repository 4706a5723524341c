#!/usr/bin/env bash
# Sets up, builds and runs every test suite, and fuzzes the expression
# language briefly; CTest's summary is the last thing printed.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
zt_install_missing

# Includes follow the direction of the layers; checked before anything builds.
zt_step "checking the layers"
python3 "$ZT_ROOT/scripts/check_layers.py" "$ZT_ROOT"

zt_configure_and_build

# The expression fuzzer, briefly over its seed corpus: clang with sanitizers,
# in a build folder of its own. Any crash fails the run.
zt_step "fuzzing expressions"
ZT_FUZZ_BUILD="${ZT_BUILD}-fuzz"
cmake -S "$ZT_ROOT/fuzz" -B "$ZT_FUZZ_BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$ZT_FUZZ_BUILD" --target fuzz_expression
ZT_FUZZ_WORK="$(mktemp -d)"
trap 'rm -rf "$ZT_FUZZ_WORK"' EXIT
# Interned texts live in slabs the leak checker cannot see: leaks are off.
# A crashing input is kept in the fuzz build folder.
ZT_FUZZ_LOG="$ZT_FUZZ_BUILD/last-run.log"
if ! ASAN_OPTIONS=detect_leaks=0 "$ZT_FUZZ_BUILD/fuzz_expression" -max_total_time=10 \
    -artifact_prefix="$ZT_FUZZ_BUILD/" "$ZT_FUZZ_WORK" "$ZT_ROOT/fuzz/corpus/expr" \
    >"$ZT_FUZZ_LOG" 2>&1; then
  cat "$ZT_FUZZ_LOG"
  echo "the expression fuzzer found a crash" >&2
  exit 1
fi
tail -n 1 "$ZT_FUZZ_LOG"

zt_step "running tests"
cd "$ZT_BUILD"
ctest --output-on-failure -j "$(nproc)"
