#!/usr/bin/env bash
# Reads the calculator's window as a screen reader does: calc5 under Xvfb, on a
# session bus of its own with the accessibility bus, checked by screen_reader.py
# through AT-SPI. Usage: run.sh CALC5 [ARGS OF screen_reader.py]
# Exit 77 (skipped) names a missing tool; scripts/setup-deps.sh installs them all.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
calc5="$1"
shift

source "$here/../background.sh"
# Debian's own Python, which python3-gi serves, whatever python3 is first on PATH.
[[ -x /usr/bin/python3 ]] || missing /usr/bin/python3 python3
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  missing "GObject introspection for AT-SPI" "python3-gi gir1.2-atspi-2.0"
enter_accessibility_session "$calc5" "$@"

start_xvfb
background /usr/libexec/at-spi-bus-launcher --launch-immediately

# A calculator that could not reach the display at once is started again.
for attempt in 1 2 3; do
  background env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$calc5"
  sleep 1
  kill -0 "${background_pids[-1]}" 2>/dev/null && break
  echo "calc5 ended at start (attempt $attempt); starting it again" >&2
done

/usr/bin/python3 "$here/screen_reader.py" "$@"
