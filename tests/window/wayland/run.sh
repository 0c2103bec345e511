#!/usr/bin/env bash
# calc5 on a Wayland desktop without X11: under weston's headless compositor,
# with neither DISPLAY nor QT_QPA_PLATFORM set, the window must come up as a
# native Wayland window (an xdg_toplevel with the caption and the fixed size).
# Usage: run.sh CALC5. Exit 77 (skipped) when weston is missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
calc5="$1"
command -v weston >/dev/null || {
  echo "skipped: weston is missing (Debian package weston)"
  exit 77
}

source "$here/../background.sh"
runtime="$(mktemp -d)"
chmod 700 "$runtime"
trap 'stop_background; rm -rf "$runtime"' EXIT

export XDG_RUNTIME_DIR="$runtime"
background weston --backend=headless-backend.so --socket=calc5-test \
  --width=1366 --height=900 --idle-time=0 >"$runtime/weston.log" 2>&1
for _ in $(seq 100); do
  [[ -S "$runtime/calc5-test" ]] && break
  sleep 0.1
done
[[ -S "$runtime/calc5-test" ]] || {
  cat "$runtime/weston.log"
  echo "FAIL: weston did not start"
  exit 1
}

protocol="$runtime/protocol.log"
background env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=calc5-test WAYLAND_DEBUG=client \
  LC_ALL=C.UTF-8 "$calc5" 2>"$protocol"
for _ in $(seq 150); do
  grep -aq 'xdg_toplevel@[0-9]*\.set_title("Калькулятор")' "$protocol" && break
  sleep 0.1
done

failed=0
expect() {
  if ! grep -aq "$1" "$protocol"; then
    echo "FAIL: no $2"
    failed=1
  fi
}
expect 'xdg_toplevel@[0-9]*\.set_title("Калькулятор")' "Wayland window captioned «Калькулятор»"
expect 'xdg_toplevel@[0-9]*\.set_min_size(721, 521)' "fixed size 721 x 521"
expect 'xdg_toplevel@[0-9]*\.set_app_id("io.github.calc5.Calc5")' "application id"
if ((failed)); then
  grep -av '^\[' "$protocol" | head -20
  exit 1
fi
echo passed
