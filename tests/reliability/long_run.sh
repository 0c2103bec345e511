#!/usr/bin/env bash
# The long run: calc5-script through 100,000 commands of random valid and
# invalid input, as two rounds of 50,000 with a Clear between them. Passes
# when the driver neither crashes nor fails, every command ends in one of its
# three ways (its lines and the separator line, one message, one report), and
# the second round's peak resident memory stays within 10% of the first's.
#
#   tests/reliability/long_run.sh [SEED]
#
# Builds into build/ (or $CALC5_BUILD_DIR) first. CALC5_LONG_RUN_COMMANDS sets
# the commands per round (default 50000). The script, transcript and driver
# errors stay in a directory under /tmp when the run fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build_dir="${CALC5_BUILD_DIR:-$root/build}"
seed="${1:-20250101}"
CALC5_BUILD_DIR="$build_dir" "$root/scripts/build.sh" dev >/dev/null
exec "$build_dir/tests/reliability/calc5-longrun" run \
  --driver "$build_dir/window/calc5-script" --seed "$seed" \
  --commands "${CALC5_LONG_RUN_COMMANDS:-50000}" --rounds 2 --memory-check
