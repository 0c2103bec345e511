#!/usr/bin/env bash
# The long comparison of the exact functions with MPFR: COUNT arguments per
# function (default 10,000,000) with a fixed seed, each line giving the
# differences and how often the fast path left the rounding to MPFR; then
# the true errors of the approximations against their bounds ("bounds").
#
#   tests/exact/long_comparison.sh [COUNT [SEED]] [atan|pow|bounds...]
#
# Builds into build/ (or $CALC5_BUILD_DIR) first; passes when no value differs
# and no error exceeds its bound.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="${CALC5_BUILD_DIR:-$root/build}"
count="${1:-10000000}"
seed="${2:-20261230}"
shift $(($# > 2 ? 2 : $#))
functions=("$@")
if ((${#functions[@]} == 0)); then
  functions=(atan pow bounds)
fi
CALC5_BUILD_DIR="$build_dir" "$root/scripts/build.sh" >/dev/null
status=0
for function in "${functions[@]}"; do
  start=$(date +%s)
  "$build_dir/tests/exact/calc5-compare-functions" "$function" "$count" "$seed" || status=1
  echo "$function: $(($(date +%s) - start)) s"
done
exit "$status"
