# Sourced by the window tests' shell scripts: processes started in the background
# with `background CMD...` are ended, last first, when the script exits.
background_pids=()
background() {
  "$@" &
  background_pids+=($!)
}
stop_background() {
  for ((i = ${#background_pids[@]} - 1; i >= 0; i--)); do
    kill "${background_pids[i]}" 2>/dev/null || true
    wait "${background_pids[i]}" 2>/dev/null || true
  done
}
trap stop_background EXIT

# Exit 77 (skipped) names a missing tool and its Debian package.
missing() {
  echo "skipped: $1 is missing (Debian package $2)"
  exit 77
}

# A desktop session under Xvfb with the accessibility bus: checks its tools, then
# runs the calling script again on a D-Bus session bus of its own.
enter_accessibility_session() {
  command -v Xvfb >/dev/null || missing Xvfb xvfb
  command -v dbus-run-session >/dev/null || missing dbus-run-session dbus
  [[ -x /usr/libexec/at-spi-bus-launcher ]] || missing at-spi-bus-launcher at-spi2-core
  if [[ "${CALC5_IN_SESSION:-}" != 1 ]]; then
    CALC5_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
  fi
}

# Starts Xvfb on a display number it picks itself and exports DISPLAY once the
# server takes connections.
start_xvfb() {
  local display_file display_number
  display_file="$(mktemp)"
  background Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" 2>/dev/null
  for _ in $(seq 100); do
    [[ -s "$display_file" ]] && break
    sleep 0.1
  done
  display_number="$(head -1 "$display_file")"
  rm -f "$display_file"
  export DISPLAY=":$display_number"
  # The number can come before the server takes connections: wait for its socket.
  for _ in $(seq 100); do
    [[ -S "/tmp/.X11-unix/X$display_number" ]] && break
    sleep 0.1
  done
  unset WAYLAND_DISPLAY
}
