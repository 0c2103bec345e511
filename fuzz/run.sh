#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (or $CALC5_FUZZ_BUILD_DIR) and
# runs each target for SECONDS seconds, one after another (or only the
# TARGETs named), starting from its seed corpus in fuzz/corpus/. Prints the
# executions of each target and its findings; exits with 1 when anything was
# found.
#
#   fuzz/run.sh 600
#   nice -n 19 fuzz/run.sh 600 start_command
#
# New inputs go to build-fuzz/corpus/TARGET, findings (crash-*, timeout-*,
# leak-*, oom-*) to build-fuzz/findings/TARGET, each target's log to
# build-fuzz/logs/TARGET.log.
set -euo pipefail
all_targets=(text_to_number number_to_text start_command)
usage() {
  echo "usage: $0 SECONDS [TARGET...]   (TARGET: ${all_targets[*]})" >&2
  exit 2
}
[[ $# -ge 1 && "$1" =~ ^[0-9]+$ && "$1" -gt 0 ]] || usage
seconds=$1
shift
targets=("${all_targets[@]}")
if [[ $# -gt 0 ]]; then
  for t in "$@"; do
    [[ " ${all_targets[*]} " == *" $t "* ]] || usage
  done
  targets=("$@")
fi
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
root="$calc5_root"
build_dir="${CALC5_FUZZ_BUILD_DIR:-$root/build-fuzz}"

"$root/scripts/setup-deps.sh" test
cmake --preset fuzz -S "$root" -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for t in "${targets[@]}"; do
  mkdir -p "$build_dir/corpus/$t" "$build_dir/findings/$t" "$build_dir/logs"
  rm -f "$build_dir/findings/$t"/*
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$build_dir/findings/$t/")
  case $t in
    text_to_number) options+=(-max_len=6000 -dict="$root/fuzz/number_text.dict") ;;
    number_to_text) options+=(-max_len=16) ;;
    start_command) options+=(-max_len=1024) ;;
  esac
  "$build_dir/fuzz/fuzz_$t" "${options[@]}" "$build_dir/corpus/$t" "$root/fuzz/corpus/$t" \
    >"$build_dir/logs/$t.log" 2>&1 || true
done

status=0
printf '%-16s %14s %8s %10s  %s\n' target executions exec/s corpus findings
for t in "${targets[@]}"; do
  log="$build_dir/logs/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  corpus=$(find "$build_dir/corpus/$t" -type f | wc -l)
  mapfile -t found < <(find "$build_dir/findings/$t" -type f | sort)
  if [[ -z "$runs" ]]; then
    found+=("(no final statistics: see $log)")
  fi
  printf '%-16s %14s %8s %10s  %s\n' "$t" "${runs:-?}" "${rate:-?}" "$corpus" "${#found[@]}"
  for f in "${found[@]}"; do
    echo "    $f"
    status=1
  done
done
exit $status
