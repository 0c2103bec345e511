#!/usr/bin/env bash
# The long comparison of the exact functions with MPFR: COUNT arguments per
# function (10,000,000 unless given), each function in its own process; then
# the true errors of the 128-bit approximations of atan x, y ln x and e^t
# against their stated bounds ("bounds").
#
#   tests/exact/long_comparison.sh [COUNT [SEED [FUNCTION...]]]
#
# Needs a built tree (build/ or $CALC5_BUILD_DIR). Prints each function's
# figures (differences, MPFR fallbacks) and its time; exits 1 when any
# function differs or any error exceeds its bound.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tool="${CALC5_BUILD_DIR:-$root/build}/tests/exact/calc5-compare-functions"
count="${1:-10000000}"
seed="${2:-20261230}"
shift $(($# < 2 ? $# : 2))
functions=("$@")
[[ ${#functions[@]} -gt 0 ]] || functions=(sin cos tan atan pow bounds)
status=0
for function in "${functions[@]}"; do
  start=$(date +%s%N)
  "$tool" "$function" "$count" "$seed" || status=1
  elapsed=$((($(date +%s%N) - start) / 1000000))
  printf "%s: %d.%03d s\n" "$function" $((elapsed / 1000)) $((elapsed % 1000))
done
exit "$status"
