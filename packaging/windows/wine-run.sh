#!/usr/bin/env bash
# ctest's emulator for the Windows build: runs PROGRAM under Wine through the launcher
# (wine_env_launcher.cpp), which gives it the QT_* variables Wine would drop.
#
#   wine-run.sh LAUNCHER PROGRAM [ARGUMENT...]
#
# WINEPREFIX and WINEPATH (the directories of the DLLs) come from scripts/build-windows.sh.
set -euo pipefail
launcher="$1"
program="$2"
shift 2
# QtTest writes to the debugger rather than to standard output unless told. Qt's offscreen
# platform on Windows reads its fonts from a directory: Wine's, with Tahoma.
export QT_FORCE_STDERR_LOGGING=1 QT_QPA_FONTDIR='Z:\usr\share\wine\fonts'
while IFS="=" read -r name _; do
  if [[ "$name" == QT_* ]]; then
    export "CALC5_WINE_$name=${!name}"
    unset "$name"
  fi
done < <(env -0 | tr '\0\n' '\n ' | grep '^QT_' || true)
# Wine's drive Z: is the root of the file system.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
exec "${CALC5_WINE:-wine64}" "$launcher" "$(windows_path "$program")" "$@"
