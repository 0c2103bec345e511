#!/usr/bin/env bash
# Takes docs/screenshot.png: the real window under Xvfb with the openbox window
# manager, after a conversion with all four extras and a product. Needs the
# build from scripts/build.sh; installs Xvfb, openbox, xdotool, x11-utils and ImageMagick.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CALC5_EXTRA_PACKAGES="xvfb xauth openbox xdotool imagemagick x11-utils" "$root/scripts/setup-deps.sh" run
build_dir="${CALC5_BUILD_DIR:-$root/build}"
out="${1:-$root/docs/screenshot.png}"

export DISPLAY=:97
Xvfb "$DISPLAY" -screen 0 1366x900x24 -nolisten tcp &
pids=($!)
stop() {
  # The calculator first, then the window manager and the server.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
}
trap stop EXIT
sleep 1
openbox &
pids+=($!)
sleep 1
LC_ALL=C.UTF-8 "$build_dir/window/calc5" &
pids+=($!)
window="$(xdotool search --sync --name 'Калькулятор' | head -1)"
sleep 1

# Clicks in client coordinates of the window.
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}
for y in 264 280 296 312; do click 600 "$y"; done # the four extras
click 632 92                                      # Пуск
click 320 106                                     # the product
click 632 92                                      # Пуск
sleep 0.5

# The frame around the client area: openbox draws 1 pixel sides and a 20 pixel title bar.
read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')
read -r w h < <(xwininfo -id "$window" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')
mkdir -p "$(dirname "$out")"
import -window root -crop "$((w + 2))x$((h + 21))+$((x - 1))+$((y - 20))" +repage "$out"
echo "$out"
