#!/usr/bin/env bash
# Installs the Debian packages that Calc5 needs, skipping those that are present:
#
#   scripts/setup-deps.sh run     building and running the two programs
#   scripts/setup-deps.sh test    that, and every tool of the tests, sanitizer, fuzzing,
#                                 benchmark and packaging builds
#
# CALC5_EXTRA_PACKAGES adds more (a space-separated list). As root it runs apt-get itself;
# otherwise through sudo when there is one; without either it prints the command to run as
# root and fails.
set -euo pipefail

# Building and running: the compiler, make (for a plain configure's Makefiles) and Ninja,
# CMake, Qt 6 (its CMake files need the GL headers), MPFR (found through pkg-config) for the
# core's correctly rounded functions, and what the window loads at run time: Tahoma from
# fonts-wine, Qt's own Russian texts.
run_packages=(
  g++ make cmake ninja-build
  qt6-base-dev libgl-dev
  libmpfr-dev pkgconf
  fonts-wine qt6-translations-l10n
)

# Tests, sanitizers, fuzzing, benchmarks and packaging, on top of the above.
test_packages=(
  # unit, window and reliability tests
  libgtest-dev libgmock-dev fonts-dejavu-core
  # style check (over the files git tracks), the fuzz targets' clang with libFuzzer, the
  # sanitizer runtimes, valgrind
  git clang-format clang libclang-rt-14-dev valgrind
  # benchmarks
  libbenchmark-dev
  # the window's desktop tests: Qt's Wayland plugin under a headless compositor (weston), a
  # dark desktop theme (qt6ct), the screen reader's view through AT-SPI on a session bus
  # under Xvfb; dbus-launch, which a program on an X display without a session bus would
  # start if it did not keep from it
  qt6-wayland weston qt6ct
  at-spi2-core dbus python3-gi gir1.2-atspi-2.0 xvfb xauth dbus-x11
  # what Orca, the screen reader, speaks while keys are pressed through XTEST
  orca xdotool
  # packaging checks: validators, manual pages, the Debian package and lintian
  desktop-file-utils appstream file man-db
  build-essential debhelper dpkg-dev lintian
)

case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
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

install=(apt-get -o DPkg::Lock::Timeout=300 install -y -q --no-install-recommends "${missing[@]}")
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "Calc5 needs these packages; install them as root (su -), then run this command again:" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
