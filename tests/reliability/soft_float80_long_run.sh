#!/usr/bin/env bash
# The long comparison of the software extended type with the x87 (x86-64
# only): every operation and conversion on random and edge operands, by
# default 10^8 operations.
#
#   tests/reliability/soft_float80_long_run.sh [OPERATIONS] [FIRST_SEED]
#
# Builds into build/ (or $CALC5_BUILD_DIR) first; passes when nothing differs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="${CALC5_BUILD_DIR:-$root/build}"
CALC5_BUILD_DIR="$build_dir" "$root/scripts/build.sh" dev >/dev/null
exec "$build_dir/tests/reliability/soft_float80_long_run" "${1:-100000000}" "${2:-1}"
