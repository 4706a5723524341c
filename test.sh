#!/usr/bin/env bash
# Sets up, builds and runs every test suite.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
zt_install_missing
zt_configure_and_build
zt_step "running tests"
cd "$ZT_BUILD"
ctest --output-on-failure -j "$(nproc)"
