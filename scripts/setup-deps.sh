#!/usr/bin/env bash
# Installs the Debian packages Calc5 needs to build, run and test.
# Runs apt-get through sudo when not already root; skips packages that are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config libmpfr-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wine fonts-dejavu-core
  xvfb xauth
  desktop-file-utils appstream lintian dpkg-dev file man-db
  clang clang-format libclang-rt-14-dev
  valgrind
  # The window's desktop tests: Qt's Russian texts and Wayland plugin (both also
  # needed at run time), a dark desktop theme (qt6ct), the screen reader's view
  # through AT-SPI on a session bus, a headless Wayland compositor (weston).
  qt6-translations-l10n qt6-wayland
  qt6ct at-spi2-core dbus python3-gi gir1.2-atspi-2.0 weston
)
if [[ "${CALC5_EXTRA_PACKAGES:-}" != "" ]]; then
  read -r -a extra <<<"$CALC5_EXTRA_PACKAGES"
  packages+=("${extra[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 update -q
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -q --no-install-recommends "${missing[@]}"
