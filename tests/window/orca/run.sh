#!/usr/bin/env bash
# What a blind user hears: Orca reads calc5 under Xvfb on a session bus of its own,
# and its debug log holds every text it would speak (no speech server needed).
# The keys a user presses, Tab Tab Tab Enter, press «Пуск»: Orca must speak the
# result line once, while the focus stays on «Пуск»; five Tabs on, the output box
# takes the focus and Orca must read the result line there, not the dashes below it.
# Usage: run.sh CALC5. Exit 77 (skipped) names a missing tool.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
calc5="$1"

source "$here/../background.sh"
command -v orca >/dev/null || missing orca orca
command -v xdotool >/dev/null || missing xdotool xdotool
# Orca refuses to start while another Orca of the same user runs, on any display.
for _ in $(seq 20); do
  pgrep -u "$(id -u)" -x orca >/dev/null || break
  sleep 0.5
done
pgrep -u "$(id -u)" -x orca >/dev/null && {
  echo "skipped: another Orca runs for this user, and Orca starts only once per user"
  exit 77
}
enter_accessibility_session "$calc5"

work="$(mktemp -d)"
trap 'stop_background; rm -rf "$work"' EXIT

start_xvfb
background /usr/libexec/at-spi-bus-launcher --launch-immediately

result_line="Экспоненциальный вид : Z =5.000000 * exp [ 53.130102 ° * i ]"
log="$work/orca.log"

# Orca handles a signal only when an event wakes its main loop, and only then
# writes the rest of its log: each key press is such an event.
stop_orca() {
  local orca="$1"
  kill "$orca" 2>/dev/null || return 0
  for _ in $(seq 40); do
    kill -0 "$orca" 2>/dev/null || break
    xdotool key shift
    sleep 0.5
  done
  kill -9 "$orca" 2>/dev/null || true
  wait "$orca" 2>/dev/null || true
}

# One session: Orca, then the calculator, the keys, and Orca stopped; its log in
# $log. Fails when the window never came up.
listen() {
  rm -f "$log"
  mkdir -p "$work/home"
  HOME="$work/home" LC_ALL=C.UTF-8 orca -u "$work/home/orca" --debug-file "$log" \
    >"$work/orca.out" 2>&1 &
  local orca=$!
  for _ in $(seq 100); do
    [[ -s "$log" ]] && break
    sleep 0.1
  done
  sleep 2
  env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$calc5" &
  local calculator=$!
  local window=""
  for _ in $(seq 150); do
    window="$(xdotool search --name '^Калькулятор$' 2>/dev/null | head -1)" && [[ -n "$window" ]] &&
      break
    sleep 0.2
  done
  if [[ -n "$window" ]]; then
    xdotool windowfocus --sync "$window"
    sleep 1
    for key in Tab Tab Tab Return; do
      xdotool key "$key"
      sleep 0.7
    done
    sleep 1
    for key in Tab Tab Tab Tab Tab; do
      xdotool key "$key"
      sleep 0.7
    done
    sleep 1
  fi
  stop_orca "$orca"
  kill "$calculator" 2>/dev/null || true
  wait "$calculator" 2>/dev/null || true
  [[ -n "$window" ]]
}

# The texts Orca spoke, one a line.
spoken() {
  sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *{.*$/\1/p" "$log"
}

# A session in which Orca did not hear the focus reach «Пуск» lost a start-up
# race (Orca not yet listening, the window not yet focused): run it again.
for attempt in 1 2 3; do
  if listen && spoken | grep -q '^Пуск'; then
    break
  fi
  echo "Orca did not follow the keys (attempt $attempt); starting again" >&2
  [[ -s "$work/orca.out" ]] && tail -5 "$work/orca.out" >&2
done

spoken >"$work/spoken"
echo "Orca spoke:"
sed 's/^/  /' "$work/spoken"
# After the focus reached «Пуск» and before the output box took it: the result.
after_start="$(sed -n '/^Пуск/,/^Результаты/p' "$work/spoken" | sed '1d;$d')"
# What Orca read when the output box took the focus.
in_memo="$(sed -n '/^Результаты/,$p' "$work/spoken" | sed -n 2p)"

failed=0
if ! grep -q '^Пуск' "$work/spoken"; then
  echo "FAIL: Orca never heard the focus reach «Пуск»"
  failed=1
fi
announced="$(grep -cF "$result_line" <<<"$after_start" || true)"
if [[ "$announced" != 1 ]]; then
  echo "FAIL: after Start Orca spoke the result line $announced times, not once"
  failed=1
fi
if ! grep -q '^Результаты' "$work/spoken"; then
  echo "FAIL: Orca never heard the focus reach the output box"
  failed=1
elif [[ "$in_memo" != *"$result_line"* ]]; then
  echo "FAIL: in the output box Orca read «$in_memo», not the result line"
  failed=1
fi
((failed)) && exit 1
echo passed
