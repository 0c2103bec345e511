#!/usr/bin/env bash
# Installs every tool the tests use, builds, and runs every test: once in build/ (the dev
# preset), then again in build-asan/ under AddressSanitizer and UndefinedBehaviorSanitizer
# (the asan preset), then in build-soft/ with the extended type in software (the
# soft-extended preset); then the Windows build with its tests under Wine and its installer's
# (scripts/build-windows.sh), and the arm64 cross build with its tests under qemu-user
# (scripts/test-cross.sh arm64). CALC5_SKIP_SANITIZE=1, CALC5_SKIP_SOFT_EXTENDED=1,
# CALC5_SKIP_WINDOWS=1 and CALC5_SKIP_CROSS=1 skip those builds. CALC5_BUILD_DIR,
# CALC5_ASAN_BUILD_DIR and CALC5_SOFT_BUILD_DIR name other build directories.
#
# A test that finds a tool or a permission missing reports itself as skipped, and its reason
# is printed after the pass; with CALC5_REQUIRE_ALL_TESTS=1 (as in CI) a skipped test fails
# the run. The run ends with one line per pass: how many tests passed, or why it was skipped
# or where it stopped.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# One line per pass at the end, also when a pass stops the run.
CALC5_SUMMARY_FILE=$(mktemp)
export CALC5_SUMMARY_FILE
current_pass=
finish() {
  local status=$?
  # (Unless the pass's own line already tells of its failed tests.)
  if ((status != 0)) && [[ -n $current_pass &&
    $(tail -1 "$CALC5_SUMMARY_FILE") != "$current_pass: "*failed ]]; then
    echo "$current_pass: stopped (exit status $status)" >>"$CALC5_SUMMARY_FILE"
  fi
  echo
  echo "Summary:"
  sed 's/^/  /' "$CALC5_SUMMARY_FILE"
  rm -f "$CALC5_SUMMARY_FILE"
  exit "$status"
}
trap finish EXIT
skip_pass() { echo "$1: skipped: $2" >>"$CALC5_SUMMARY_FILE"; }

"$calc5_root/scripts/setup-deps.sh" test

current_pass=dev
build_dir="${CALC5_BUILD_DIR:-$calc5_root/build}"
CALC5_BUILD_DIR="$build_dir" "$calc5_root/scripts/build.sh" dev
calc5_run_tests dev "$build_dir"

current_pass=asan
if [[ "${CALC5_SKIP_SANITIZE:-}" != 1 ]]; then
  asan_dir="${CALC5_ASAN_BUILD_DIR:-$calc5_root/build-asan}"
  CALC5_BUILD_DIR="$asan_dir" "$calc5_root/scripts/build.sh" asan
  # The Debian package builds its own programs, never instrumented ones: its checks ran above.
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
    calc5_run_tests asan "$asan_dir" --label-exclude debian
else
  skip_pass asan CALC5_SKIP_SANITIZE=1
fi

current_pass="soft extended"
if [[ "${CALC5_SKIP_SOFT_EXTENDED:-}" != 1 ]]; then
  soft_dir="${CALC5_SOFT_BUILD_DIR:-$calc5_root/build-soft}"
  CALC5_BUILD_DIR="$soft_dir" "$calc5_root/scripts/build.sh" soft-extended
  calc5_run_tests "$current_pass" "$soft_dir" --label-exclude debian
else
  skip_pass "$current_pass" CALC5_SKIP_SOFT_EXTENDED=1
fi

current_pass="windows (wine)"
if [[ "${CALC5_SKIP_WINDOWS:-}" != 1 ]]; then
  "$calc5_root/scripts/build-windows.sh"
else
  skip_pass "$current_pass" CALC5_SKIP_WINDOWS=1
fi

current_pass="arm64 (qemu-user)"
if [[ "${CALC5_SKIP_CROSS:-}" != 1 ]]; then
  "$calc5_root/scripts/test-cross.sh" arm64
else
  skip_pass "$current_pass" CALC5_SKIP_CROSS=1
fi
current_pass=
