#!/usr/bin/env bash
# Configures and builds Calc5 from a configure preset of CMakePresets.json:
#
#   scripts/build.sh [PRESET] [CMAKE_ARGUMENT...]
#
# PRESET is programs (the default: calc5 and calc5-script), dev (with the tests), asan,
# soft-extended, bench, fuzz or package. The build goes to the preset's directory, or to $CALC5_BUILD_DIR.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
preset=programs
if [[ $# -gt 0 && $1 != -* ]]; then
  preset=$1
  shift
fi
calc5_build "$preset" "${CALC5_BUILD_DIR:-}" "$@"
