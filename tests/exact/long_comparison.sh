#!/usr/bin/env bash
# The long comparison of the exact functions with MPFR: COUNT arguments per
# function (10,000,000 unless given), each function in its own process.
#
#   tests/exact/long_comparison.sh [COUNT [SEED [FUNCTION...]]]
#
# Needs a built tree (build/ or $CALC5_BUILD_DIR). Prints each function's
# figures and its time; exits 1 when any function differs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
tool="${CALC5_BUILD_DIR:-$root/build}/tests/exact/calc5-compare-functions"
count="${1:-10000000}"
seed="${2:-20261230}"
shift $(($# < 2 ? $# : 2))
functions=("$@")
[[ ${#functions[@]} -gt 0 ]] || functions=(sin cos tan)
status=0
for function in "${functions[@]}"; do
  start=$(date +%s%N)
  "$tool" "$function" "$count" "$seed" || status=1
  elapsed=$((($(date +%s%N) - start) / 1000000))
  printf "%s: %d.%03d s\n" "$function" $((elapsed / 1000)) $((elapsed % 1000))
done
exit "$status"
