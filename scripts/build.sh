#!/usr/bin/env bash
# Configures and builds Calc5 into build/ (or $CALC5_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${CALC5_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
# Two compile jobs unless CMAKE_BUILD_PARALLEL_LEVEL says otherwise (a bare --parallel would
# start one per core and ignore the variable).
cmake --build "$build_dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
