#!/usr/bin/env bash
# Installs what is missing, builds, and starts the calculator.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup-deps.sh"
"$root/scripts/build.sh"
build_dir="${CALC5_BUILD_DIR:-$root/build}"
if [[ -x "$build_dir/window/calc5" ]]; then
  exec "$build_dir/window/calc5"
fi
echo "Built the calculation core; the window is not part of this build yet." >&2
