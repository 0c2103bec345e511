#!/usr/bin/env bash
# Cross-builds the core, the window and their tests for another architecture and runs them
# under qemu-user:
#
#   scripts/test-cross.sh arm64 [CMAKE_OPTIONS...]
#
# Installs what it needs first (every tool of the tests, the cross compiler, qemu-user-static
# and the target's GoogleTest, MPFR, GMP and Qt through Debian's multiarch, beside the host's
# Qt, whose moc, uic and rcc the build runs), then builds into build-<arch>/ (or
# $CALC5_CROSS_BUILD_DIR) and runs ctest, each target program under qemu: the core's tests, the
# QtTest programs, the transcripts of calc5-script and the desktop tests. The benchmarks and
# the packaging checks are left out: they need dpkg for the target.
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
"$root/scripts/setup-deps.sh" test
# python3-seccomp for scripts/qemu-user-run.py; the target's Wayland plugin for the desktop test.
packages=("$compiler_package" qemu-user-static python3-seccomp "libc6:$arch"
  "libgtest-dev:$arch" "libmpfr-dev:$arch" "libgmp-dev:$arch"
  "qt6-base-dev:$arch" "qt6-wayland:$arch")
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
# One C library: qemu runs without -L, so a target program starts with the dynamic loader of
# the target's multiarch libc6 (/lib/ld-linux-*.so.1, from libc6:$arch) and that loader takes
# libc.so.6 and every other library from the multiarch directories. With -L /usr/$triplet the
# loader would be the cross toolchain's copy (libc6-$arch-cross, another build of glibc)
# while ld.so.cache still hands it the multiarch libc.so.6: the two disagree on the layout of
# the loader's state, and the first thread a program starts then never returns. The cross
# toolchain's libc serves the linker only. qemu-user-run.py lets the emulated programs start
# children (see there).
PKG_CONFIG_LIBDIR="/usr/lib/$triplet/pkgconfig:/usr/share/pkgconfig" \
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="$processor" \
  -DCMAKE_CXX_COMPILER="$triplet-g++" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/qemu-user-run.py;$qemu" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -dumpmachine)/cmake" \
  -DBUILD_TESTING=ON -DCALC5_BUILD_WINDOW=ON -DCALC5_BUILD_BENCH=OFF "$@"
cmake --build "$build_dir"

# qt6ct is not multiarch (its program would replace the host's), so the target's copy of its
# theme plugins, for the dark desktop test, is unpacked into the build directory instead; the
# colour schemes are the host package's.
theme_dir="$build_dir/qt6ct-$arch"
if [[ ! -d $theme_dir/usr ]]; then
  mkdir -p "$theme_dir"
  (cd "$theme_dir" && apt-get download -q "qt6ct:$arch" && dpkg-deb -x qt6ct_*.deb .)
fi
export QT_PLUGIN_PATH="$theme_dir/usr/lib/$triplet/qt6/plugins"

# The style check reads the sources only; the packaging checks build a host package.
calc5_run_tests "$arch (qemu-user)" "$build_dir" --no-tests=error \
  --exclude-regex '^(packaging|style)\.'
