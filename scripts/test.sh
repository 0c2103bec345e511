#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in build/, then
# again in build-asan/ under AddressSanitizer and UndefinedBehaviorSanitizer.
# CALC5_SKIP_SANITIZE=1 skips the second build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup-deps.sh"
"$root/scripts/build.sh"
build_dir="${CALC5_BUILD_DIR:-$root/build}"
ctest --test-dir "$build_dir" --output-on-failure --parallel "${CALC5_JOBS:-2}"

if [[ "${CALC5_SKIP_SANITIZE:-}" != 1 ]]; then
  asan_dir="${CALC5_ASAN_BUILD_DIR:-$root/build-asan}"
  CALC5_BUILD_DIR="$asan_dir" "$root/scripts/build.sh" -DCALC5_SANITIZE=ON
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
    ctest --test-dir "$asan_dir" --output-on-failure --parallel "${CALC5_JOBS:-2}"
fi
