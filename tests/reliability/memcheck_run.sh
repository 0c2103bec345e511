#!/usr/bin/env bash
# calc5-script under valgrind's memcheck through a shorter random session
# (300 commands by default, about a minute). Passes when memcheck finds no
# invalid access and no definitely lost block (memory still reachable at exit,
# such as Qt's caches, is not an error) and every command still ends in one of
# its three ways. Valgrind computes long doubles in double precision, so the
# results and faults differ from a real run: only the outcomes are checked,
# not which outcome each command has.
#
#   tests/reliability/memcheck_run.sh [COMMANDS [SEED]]
#
# Builds into build/ (or $CALC5_BUILD_DIR) first; the files stay in a
# directory under /tmp.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="${CALC5_BUILD_DIR:-$root/build}"
commands="${1:-300}"
seed="${2:-20250102}"
CALC5_BUILD_DIR="$build_dir" "$root/scripts/build.sh" dev >/dev/null
longrun="$build_dir/tests/reliability/calc5-longrun"
dir="$(mktemp -d /tmp/calc5-memcheck-XXXXXX)"

"$longrun" generate --seed "$seed" --commands "$commands" >"$dir/session.script"
status=0
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" LC_ALL=C.UTF-8 \
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=40 \
  --log-file="$dir/memcheck.log" \
  "$build_dir/window/calc5-script" "$dir/session.script" >"$dir/session.out" 2>"$dir/session.err" ||
  status=$?
sed -n '/HEAP SUMMARY/,$p' "$dir/memcheck.log" | sed 's/^==[0-9]*== //'
"$longrun" check --outcomes-only "$dir/session.script" "$dir/session.out" || status=1
if [[ $status -ne 0 ]]; then
  echo "FAILED (exit status $status; files in $dir)"
  exit 1
fi
echo "PASSED (files in $dir)"
