#!/usr/bin/env bash
# Cross-builds the core and its tests for another architecture and runs them
# under qemu-user:
#
#   scripts/test-cross.sh arm64 [CMAKE_OPTIONS...]
#
# Installs what it needs first (the cross compiler, qemu-user-static and the
# target's GoogleTest, MPFR and GMP through Debian's multiarch), then builds
# into build-<arch>/ (or $CALC5_CROSS_BUILD_DIR) and runs ctest, each test
# program under qemu. The window, the benchmarks and the packaging checks
# are left out: they need the target's Qt, a display or dpkg for the target.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root="$calc5_root"
arch="${1:-arm64}"
shift || true
case "$arch" in
  arm64) triplet=aarch64-linux-gnu processor=aarch64 qemu=qemu-aarch64-static ;;
  ppc64el) triplet=powerpc64le-linux-gnu processor=ppc64le qemu=qemu-ppc64le-static ;;
  riscv64) triplet=riscv64-linux-gnu processor=riscv64 qemu=qemu-riscv64-static ;;
  s390x) triplet=s390x-linux-gnu processor=s390x qemu=qemu-s390x-static ;;
  *)
    echo "unknown architecture: $arch (arm64, ppc64el, riscv64, s390x)" >&2
    exit 2
    ;;
esac
compiler_package="g++-$triplet"

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
"$root/scripts/setup-deps.sh" run
packages=("$compiler_package" qemu-user-static
  "libgtest-dev:$arch" "libmpfr-dev:$arch" "libgmp-dev:$arch")
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]} != 0)); then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    "${sudo_cmd[@]}" dpkg --add-architecture "$arch"
  fi
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 update -q
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -q --no-install-recommends \
    "${missing[@]}"
fi

build_dir="${CALC5_CROSS_BUILD_DIR:-$root/build-$arch}"
PKG_CONFIG_LIBDIR="/usr/lib/$triplet/pkgconfig:/usr/share/pkgconfig" \
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="$processor" \
  -DCMAKE_CXX_COMPILER="$triplet-g++" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$qemu;-L;/usr/$triplet" \
  -DBUILD_TESTING=ON -DCALC5_BUILD_WINDOW=OFF -DCALC5_BUILD_BENCH=OFF "$@"
cmake --build "$build_dir"
# The style check reads the sources only; the packaging checks build a host package.
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error \
  --exclude-regex '^(packaging|style)\.'
