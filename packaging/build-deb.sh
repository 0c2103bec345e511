#!/usr/bin/env bash
# Builds the Debian package calc5_VERSION_ARCH.deb and prints its path.
#
#   packaging/build-deb.sh [BUILD_DIR]     (default: build-deb/ in the source tree)
#
# The package gets a build of its own: optimised, with Debian's hardening flags, without
# sanitizers, tests or benchmarks, whatever the developer's build in build/ is configured with.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$(realpath -m "${1:-$root/build-deb}")"

cd "$root"  # dpkg-buildflags maps the current directory out of the debug paths
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cxx_flags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
linker_flags="$(dpkg-buildflags --get LDFLAGS)"

mkdir -p "$build_dir"
cmake -S "$root" -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$cxx_flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$linker_flags" \
  -DCALC5_SANITIZE=OFF -DCALC5_FUZZ=OFF -DCALC5_BUILD_BENCH=OFF -DBUILD_TESTING=OFF \
  >"$build_dir/configure.log" 2>&1 || { cat "$build_dir/configure.log" >&2; exit 1; }
# Two compile jobs unless CMAKE_BUILD_PARALLEL_LEVEL says otherwise (a bare --parallel would
# start one per core and ignore the variable).
cmake --build "$build_dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" >"$build_dir/build.log" 2>&1 ||
  { cat "$build_dir/build.log" >&2; exit 1; }

rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$build_dir/cpack.log" >&2; exit 1; }
ls "$build_dir"/*.deb
