#!/usr/bin/env bash
# Takes docs/screenshot.png: the real window under Xvfb with the openbox window
# manager, after a conversion with all four extras and a product. Needs the
# build from scripts/build.sh; installs Xvfb, openbox, xdotool, x11-utils and ImageMagick.
#   QT_SCALE_FACTOR=2   the window at scale 2, the keyboard focus on «Пуск»
#   CALC5_DARK_DESKTOP=1  under a dark desktop theme (qt6ct's "darker" colours),
#                       Memo1's context menu open over a selected number
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CALC5_EXTRA_PACKAGES="xvfb xauth openbox xdotool imagemagick x11-utils qt6ct" \
  "$root/scripts/setup-deps.sh" run
build_dir="${CALC5_BUILD_DIR:-$root/build}"
out="${1:-$root/docs/screenshot.png}"
scale="${QT_SCALE_FACTOR:-1}"
if [[ "${CALC5_DARK_DESKTOP:-}" == 1 ]]; then
  export QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$root/tests/window/dark-theme"
fi

export DISPLAY=:97
Xvfb "$DISPLAY" -screen 0 "$((1366 * scale))x$((900 * scale))x24" -nolisten tcp &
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

# Clicks in client coordinates of the window, at 96 dots per inch.
click() {
  xdotool mousemove --window "$window" "$(($1 * scale))" "$(($2 * scale))" click "${3:-1}"
  sleep 0.3
}
for y in 264 280 296 312; do click 600 "$y"; done # the four extras
click 632 92                                      # Пуск
click 320 106                                     # the product
click 632 92                                      # Пуск
if [[ "$scale" != 1 ]]; then
  xdotool key Tab shift+Tab # back to Пуск, by the keyboard
fi
if [[ "${CALC5_DARK_DESKTOP:-}" == 1 ]]; then
  xdotool mousemove --window "$window" $((270 * scale)) $((300 * scale)) click --repeat 2 --delay 80 1
  sleep 0.3
  click 270 300 3 # the context menu over the selected modulus
fi
sleep 0.5

# The frame around the client area: openbox draws 1 pixel sides and a 20 pixel title bar.
read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')
read -r w h < <(xwininfo -id "$window" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')
mkdir -p "$(dirname "$out")"
import -window root -crop "$((w + 2))x$((h + 21))+$((x - 1))+$((y - 20))" +repage "$out"
echo "$out"
