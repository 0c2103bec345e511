#!/usr/bin/env bash
# Installs what building and running the calculator needs, builds the two programs into
# build/ (or $CALC5_BUILD_DIR) and starts the calculator.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
"$calc5_root/scripts/setup-deps.sh" run
"$calc5_root/scripts/build.sh" programs
exec "${CALC5_BUILD_DIR:-$calc5_root/build}/window/calc5"
