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
