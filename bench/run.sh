#!/usr/bin/env bash
# Installs what is missing, builds Calc5 optimised into build-bench/ (or
# $CALC5_BENCH_BUILD_DIR), the core's benchmarks once more with the extended
# type in software into build-bench-soft/ (or $CALC5_BENCH_SOFT_BUILD_DIR),
# and runs every benchmark. Arguments go to calc5-bench (e.g.
# --benchmark_filter=Pow, --skip_processes).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
build_dir="${CALC5_BENCH_BUILD_DIR:-$calc5_root/build-bench}"
soft_build_dir="${CALC5_BENCH_SOFT_BUILD_DIR:-$calc5_root/build-bench-soft}"
"$calc5_root/scripts/setup-deps.sh" test
calc5_build bench "$build_dir" >/dev/null
calc5_build bench "$soft_build_dir" -DCALC5_SOFT_EXTENDED=ON -DCALC5_BUILD_WINDOW=OFF >/dev/null
exec "$build_dir/bench/calc5-bench" --soft_bench="$soft_build_dir/bench/calc5-bench" "$@"
