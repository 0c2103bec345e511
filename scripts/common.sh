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

# calc5_run_tests BUILD_DIR [CTEST_ARGUMENT...]
# ctest, and the names of the tests that did not run; with CALC5_REQUIRE_ALL_TESTS=1 (as in CI)
# a skipped test fails the run.
calc5_run_tests() {
  local build_dir=$1 log
  shift
  log=$(mktemp)
  ctest --test-dir "$build_dir" --output-on-failure "$@" | tee "$log"
  local skipped
  skipped=$(sed -n 's/^.*Test *#[0-9]*: \([^ ]*\) .*\*\*\*\(Skipped\|Not Run\).*$/\1/p' "$log")
  rm -f "$log"
  if [[ -n $skipped ]]; then
    echo "skipped in $build_dir: $(echo $skipped)" >&2
    if [[ ${CALC5_REQUIRE_ALL_TESTS:-} == 1 ]]; then
      echo "every test must run here (CALC5_REQUIRE_ALL_TESTS=1)" >&2
      return 1
    fi
  fi
}
