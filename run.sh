#!/usr/bin/env bash
# Sets up, builds and runs Zentrak's main job.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
zt_install_missing
zt_configure_and_build zentrak
zt_step "running zentrak"
"$ZT_BUILD/app/zentrak" "$@"
