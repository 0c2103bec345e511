#!/usr/bin/env bash
# Installs what is missing, builds Calc5 optimised into build-bench/ (or
# $CALC5_BENCH_BUILD_DIR) and runs every benchmark. Arguments go to
# calc5-bench (e.g. --benchmark_filter=Pow, --skip_processes).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${CALC5_BENCH_BUILD_DIR:-$root/build-bench}"
"$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALC5_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" --parallel "${CALC5_JOBS:-2}"
exec "$build_dir/bench/calc5-bench" "$@"
