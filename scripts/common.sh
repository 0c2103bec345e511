# Sourced by the project's scripts: the source root, the one rule for the number of build and
# test jobs, and a build from one of the configure presets in CMakePresets.json.

calc5_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# One job per processor unless CALC5_JOBS says otherwise. Exported so that `cmake --build` and
# ctest, with or without a preset, and the package build inside the tests all follow it.
calc5_jobs="${CALC5_JOBS:-$(nproc)}"
export CMAKE_BUILD_PARALLEL_LEVEL="$calc5_jobs"
export CTEST_PARALLEL_LEVEL="$calc5_jobs"

# calc5_build PRESET BUILD_DIR [CMAKE_ARGUMENT...]
# Configures BUILD_DIR from the configure preset PRESET (an empty BUILD_DIR: the preset's own
# directory) and builds it.
calc5_build() {
  local preset=$1 build_dir=$2
  shift 2
  if [[ -n $build_dir ]]; then
    cmake --preset "$preset" -S "$calc5_root" -B "$build_dir" "$@"
    cmake --build "$build_dir"
  else
    (cd "$calc5_root" && cmake --preset "$preset" "$@" && cmake --build --preset "$preset")
  fi
}

# calc5_run_tests PASS BUILD_DIR [CTEST_ARGUMENT...]
# ctest, then calc5_ctest_summary; with CALC5_REQUIRE_ALL_TESTS=1 (as in CI) a skipped test
# fails the run. Returns ctest's status.
calc5_run_tests() {
  local pass=$1 build_dir=$2 log status=0
  shift 2
  log=$(mktemp)
  ctest --test-dir "$build_dir" --output-on-failure "$@" | tee "$log" || status=$?
  calc5_ctest_summary "$pass" "$build_dir" "$log"
  rm -f "$log"
  if ((status != 0)); then
    return "$status"
  fi
  if [[ -n $calc5_skipped && ${CALC5_REQUIRE_ALL_TESTS:-} == 1 ]]; then
    echo "every test must run here (CALC5_REQUIRE_ALL_TESTS=1)" >&2
    return 1
  fi
}

# calc5_ctest_summary PASS BUILD_DIR LOG
# After a ctest run in BUILD_DIR whose output is in LOG: each skipped test's name with its
# output, which holds its reason (--output-on-failure shows only failed tests' output), and
# the line "PASS: P of T passed[, S skipped][, F failed]", printed and, when
# CALC5_SUMMARY_FILE names a file, appended to it. Sets calc5_skipped to the skipped names.
calc5_ctest_summary() {
  local pass=$1 build_dir=$2 log=$3
  calc5_skipped=$(sed -n 's/^.*Test *#[0-9]*: \([^ ]*\) .*\*\*\*Skipped.*$/\1/p' "$log")
  local name
  for name in $calc5_skipped; do
    echo "skipped: $name"
    # The test's block of Testing/Temporary/LastTest.log, from "Output:" to its end.
    awk -v name="$name" '
      $0 ~ "^[0-9]+/[0-9]+ Test: " && $3 == name { inside = 1; next }
      inside && /^<end of output>$/ { exit }
      inside && output && shown < 20 { print "    " $0; ++shown }
      inside && /^-+$/ { output = 1 }
    ' "$build_dir/Testing/Temporary/LastTest.log"
  done
  local totals line
  totals=$(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\? failed out of \([0-9]*\).*$/\1 \2/p' "$log" |
    tail -1)
  if [[ -z $totals ]]; then
    line="$pass: no tests ran"
  else
    local failed=${totals% *} total=${totals#* } skipped
    skipped=$(echo $calc5_skipped | wc -w)
    line="$pass: $((total - failed - skipped)) of $total passed"
    ((skipped == 0)) || line+=", $skipped skipped"
    ((failed == 0)) || line+=", $failed failed"
  fi
  echo "$line"
  if [[ -n ${CALC5_SUMMARY_FILE:-} ]]; then
    echo "$line" >>"$CALC5_SUMMARY_FILE"
  fi
}
