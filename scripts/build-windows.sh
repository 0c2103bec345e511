#!/usr/bin/env bash
# Builds Calc5 for 64-bit Windows on Debian 12 with Debian's MinGW-w64, runs its tests under
# Wine and writes the installer build-windows/calc5-VERSION-win64-setup.exe:
#
#   scripts/build-windows.sh            all of it
#   CALC5_WINDOWS_SKIP_TESTS=1 ...      the programs and the installer only
#
# What the Windows programs need is cross-built from Debian's own source packages (qt6-base,
# gmp, mpfr4) and from the googletest package's sources, once, into a cache outside the
# checkout: ${CALC5_WINDOWS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/calc5-windows}/KEY, where KEY
# follows the package versions and this recipe; a run whose key is there reuses it. The
# source packages come through a private apt configuration made from the system's own Debian
# entries (turned into deb-src ones); the system's apt configuration stays as it is.
# CALC5_WINDOWS_BUILD_DIR names another build directory (default build-windows/).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
root="$calc5_root"
triple=x86_64-w64-mingw32
windows_dir="$root/packaging/windows"

# ---------------------------------------------------------------- packages
# The cross compiler (POSIX threads, as std::thread and Qt need), Qt's host tools (moc, rcc,
# uic of the same Qt version), the sources' tools, Wine and NSIS; the glibc locale sources
# for the Russian user locale under Wine; Xvfb and ImageMagick for the installed window's
# screenshot.
windows_packages="g++-mingw-w64-x86-64-posix qt6-base-dev-tools googletest dpkg-dev xz-utils m4"
windows_packages+=" wine64 nsis locales xvfb xauth x11-utils xdotool imagemagick"
CALC5_EXTRA_PACKAGES="$windows_packages ${CALC5_EXTRA_PACKAGES:-}" \
  "$root/scripts/setup-deps.sh" run

# The version of the source package that built an installed package (a package installed for
# two architectures, as the arm64 cross test does, is listed twice).
installed_version() { dpkg-query -W -f='${source:Version}\n' "$1" | head -1; }
# The host tools must be the very Qt that is cross-built, so its version picks the source.
qt_version=$(installed_version qt6-base-dev-tools)
gmp_version=$(installed_version libgmp-dev)
mpfr_version=$(installed_version libmpfr-dev)
gtest_version=$(installed_version googletest)
compiler_version=$($triple-g++-posix -dumpfullversion)
key=$( {
  echo "qt6-base $qt_version gmp $gmp_version mpfr4 $mpfr_version googletest $gtest_version"
  echo "$triple-g++-posix $compiler_version"
  sed -n '/^# ---- recipe begin/,/^# ---- recipe end/p' "${BASH_SOURCE[0]}"
  cat "$windows_dir/mingw-w64-x86_64.cmake"
} | sha256sum | cut -c1-16)
cache_root="${CALC5_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/calc5-windows}"
prefix="$cache_root/$key"

# ---- recipe begin
# A private apt: the system's Debian entries as deb-src entries, with lists of its own.
fetch_sources() {
  local apt_dir="$1" work="$2"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >"$apt_dir/sources.list.d/debian-src.sources"
  fi
  if [[ -f /etc/apt/sources.list ]]; then
    sed -nE 's/^deb[[:space:]]+/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
  fi
  cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
APT::Sandbox::User "$(id -un)";
EOF
  export APT_CONFIG="$apt_dir/apt.conf"
  apt-get -q update >"$work/apt-update.log"
  (cd "$work" && apt-get -q source --download-only \
    "qt6-base=$qt_version" "gmp=$gmp_version" "mpfr4=$mpfr_version" >"$work/apt-source.log")
  unset APT_CONFIG
  local dsc
  for dsc in "$work"/*.dsc; do
    (cd "$work" && dpkg-source --no-check -x "$dsc" >/dev/null)
  done
}

# qtbase with what the two programs and the window's tests use: Core, Gui, Widgets, Test;
# the windows, direct2d and offscreen platforms; FreeType (bundled) for Qt's FreeType
# font engine. Debian's tarball lacks wintab, so no tablet events; without direct2d the
# windows platform's DirectWrite font database does not link.
build_qt() {
  local source="$1" build="$2"
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$windows_dir/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_gif=OFF -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_png=OFF -DFEATURE_system_doubleconversion=OFF >"$build.log"
  cmake --build "$build" --parallel "$calc5_jobs" >>"$build.log"
  cmake --install "$build" >>"$build.log"
  # Qt's Russian texts, which Debian builds from the same Qt sources.
  mkdir -p "$prefix/translations"
  cp /usr/share/qt6/translations/qtbase_ru.qm "$prefix/translations/"
}

# GMP and MPFR as static libraries. Debian's GMP patches doc/ out of the build but ships a
# configure that still names doc/Makefile: an empty one stands in.
build_autotools() {
  local source="$1" build="$2"
  shift 2
  mkdir -p "$build"
  (cd "$build" && "$source/configure" --host=$triple CC=$triple-gcc-posix --prefix="$prefix" \
    --disable-shared --enable-static "$@" >configure.log &&
    make -j"$calc5_jobs" >make.log && make install >install.log)
}

build_dependencies() {
  local work="$cache_root/work-$key"
  rm -rf "$work" "$prefix"
  mkdir -p "$work"
  fetch_sources "$work/apt" "$work"
  local gmp_source mpfr_source
  gmp_source=$(echo "$work"/gmp-*/)
  mpfr_source=$(echo "$work"/mpfr4-*/)
  if [[ ! -e "$gmp_source/doc/Makefile.in" ]]; then
    mkdir -p "$gmp_source/doc"
    printf 'all:\n\t@:\n.DEFAULT:\n\t@:\n' >"$gmp_source/doc/Makefile.in"
  fi
  build_autotools "$gmp_source" "$work/build-gmp"
  build_autotools "$mpfr_source" "$work/build-mpfr" --with-gmp="$prefix"
  cmake -S /usr/src/googletest -B "$work/build-gtest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$windows_dir/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF >"$work/gtest.log"
  cmake --build "$work/build-gtest" >>"$work/gtest.log"
  cmake --install "$work/build-gtest" >>"$work/gtest.log"
  build_qt "$(echo "$work"/qt6-base-*/)" "$work/build-qt"
  touch "$prefix/.complete"
  rm -rf "$work"
}
# ---- recipe end

if [[ ! -e "$prefix/.complete" ]]; then
  echo "Building Qt, GMP, MPFR and GoogleTest for Windows into $prefix" >&2
  mkdir -p "$cache_root"
  build_dependencies
else
  echo "Using the Windows dependencies in $prefix" >&2
fi

# ---------------------------------------------------------------- Calc5
build_dir="${CALC5_WINDOWS_BUILD_DIR:-$root/build-windows}"
mkdir -p "$build_dir"
launcher="$build_dir/wine-env-launcher.exe"
$triple-g++-posix -std=c++20 -O2 -Wall -Wextra -municode -static \
  -o "$launcher" "$windows_dir/wine_env_launcher.cpp"
export CALC5_WINDOWS_PREFIX="$prefix"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$windows_dir/mingw-w64-x86_64.cmake" \
  -DCMAKE_PREFIX_PATH="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$windows_dir/wine-run.sh;$launcher" \
  -DBUILD_TESTING=ON -DCALC5_BUILD_BENCH=OFF

# Wine: a prefix of the build's own, ClearType font smoothing (with the default, GDI text loses
# strokes), the DLLs of the compiler's runtime and of Qt on the search path, and the glibc
# locales that the tests' user locales need (Wine follows LANG/LC_ALL only to a locale
# glibc has).
# Debian's wine64 package has no wine command on PATH (that is the wine package's).
export CALC5_WINE=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
export WINEPREFIX="${CALC5_WINEPREFIX:-$build_dir/wineprefix}" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
gcc_runtime=$(dirname "$($triple-g++-posix -print-file-name=libstdc++-6.dll)")
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }
export WINEPATH="$(winepath_of "$gcc_runtime");$(winepath_of "/usr/$triple/lib");$(winepath_of "$prefix/bin")"
export LOCPATH="$build_dir/locales"
if [[ ! -e "$LOCPATH/ru_RU.UTF-8" ]]; then
  mkdir -p "$LOCPATH"
  localedef -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8"
  localedef -i en_US -f UTF-8 "$LOCPATH/en_US.UTF-8"
fi
prepare_wine_prefix() {
  if [[ ! -e "$WINEPREFIX/system.reg" ]]; then
    "$CALC5_WINE" wineboot -i >/dev/null 2>&1
    local value
    for value in "FontSmoothing /t REG_SZ /d 2" "FontSmoothingType /t REG_DWORD /d 2"; do
      # shellcheck disable=SC2086
      "$CALC5_WINE" reg add 'HKCU\Control Panel\Desktop' /v $value /f >/dev/null 2>&1
    done
    "$wineserver" -w
  fi
}
prepare_wine_prefix
cmake --build "$build_dir"

# The tests left out under Wine, by name, and why:
not_on_windows=(
  'packaging\.'                 # the Linux packages (Debian, desktop entry, manual pages)
  'style\.'                     # reads the sources: the Linux pass ran it
  'window\.tst_look\.dark_desktop' # qt6ct, a Linux desktop's theme plugin
  'window\.screen_reader'       # AT-SPI, the Linux desktop's accessibility bus
  'window\.orca'                # Orca, the Linux desktop's screen reader, over AT-SPI
  'window\.wayland_native'      # Wayland
)
# Not even built for Windows (tests/CMakeLists.txt, tests/reliability/CMakeLists.txt): the
# driver's POSIX edges (driver.tst_driver) and the long run, which starts its child with
# posix_spawn (reliability.long_run.short); nor in any cross build, the table generator, a
# host tool, and its check (exact.tables_current), which the Linux pass ran.
exclude="^($(IFS='|'; echo "${not_on_windows[*]}"))"
if [[ "${CALC5_WINDOWS_SKIP_TESTS:-}" != 1 ]]; then
  # Now and then a test program under Wine ends at once with no output (seen twice in a few
  # thousand test starts, never on its rerun; the cause is not known): a failed test runs once
  # more, and one that fails twice fails the run.
  ctest_log=$(mktemp)
  ctest_status=0
  ctest --test-dir "$build_dir" --output-on-failure --no-tests=error --exclude-regex "$exclude" \
    --repeat until-pass:2 | tee "$ctest_log" || ctest_status=$?
  calc5_ctest_summary "windows (wine)" "$build_dir" "$ctest_log"
  rm -f "$ctest_log"
  ((ctest_status == 0)) || exit "$ctest_status"
fi

# ---------------------------------------------------------------- the installer
# The installed tree: the two programs, the platform plugins they load (windows for calc5,
# offscreen for calc5-script), every DLL these import that the build supplies (Qt's, the
# compiler's runtime), found by following their import tables, Qt's Russian texts, and a
# qt.conf that points Qt at this tree.
stage="$build_dir/stage"
rm -rf "$stage"
mkdir -p "$stage/plugins/platforms" "$stage/translations"
cp "$build_dir/window/calc5.exe" "$build_dir/window/calc5-script.exe" "$stage/"
cp "$prefix/plugins/platforms/qwindows.dll" "$prefix/plugins/platforms/qoffscreen.dll" \
  "$stage/plugins/platforms/"
cp "$prefix/translations/qtbase_ru.qm" "$stage/translations/"
printf '[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\nTranslations = translations\r\n' \
  >"$stage/qt.conf"
dll_dirs=("$prefix/bin" "$gcc_runtime" "/usr/$triple/lib")
find_dll() {
  local dir
  for dir in "${dll_dirs[@]}"; do
    find "$dir" -maxdepth 1 -iname "$1" -print -quit
  done | head -1
}
pending=("$stage"/*.exe "$stage"/plugins/platforms/*.dll)
while ((${#pending[@]} != 0)); do
  file="${pending[0]}"
  pending=("${pending[@]:1}")
  while read -r dll; do
    [[ -e "$stage/$dll" ]] && continue
    found=$(find_dll "$dll")
    if [[ -n $found ]]; then # otherwise one of Windows' own
      cp "$found" "$stage/$dll"
      pending+=("$stage/$dll")
    fi
  done < <($triple-objdump -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r')
done
$triple-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/plugins/platforms/*.dll
(
  cd "$stage"
  find . -type f | sed 's#^\./##' | sort >"$build_dir/installed-files.txt"
  while read -r path; do
    dir=$(dirname "$path")
    win="${path//\//\\}"
    if [[ $dir == . ]]; then
      echo "SetOutPath \"\$INSTDIR\""
    else
      echo "SetOutPath \"\$INSTDIR\\${dir//\//\\}\""
    fi
    echo "File \"$stage/$path\""
  done <"$build_dir/installed-files.txt" >"$stage/install-files.nsh.tmp"
  while read -r path; do
    echo "Delete \"\$INSTDIR\\${path//\//\\}\""
  done <"$build_dir/installed-files.txt" >"$stage/uninstall-files.nsh.tmp"
  find . -mindepth 1 -type d | sed 's#^\./##' | sort -r | while read -r dir; do
    echo "RMDir \"\$INSTDIR\\${dir//\//\\}\""
  done >>"$stage/uninstall-files.nsh.tmp"
)
mv "$stage/install-files.nsh.tmp" "$stage/install-files.nsh"
mv "$stage/uninstall-files.nsh.tmp" "$stage/uninstall-files.nsh"
cp "$root/window/icons/calc5.ico" "$stage/calc5.ico"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
installer="$build_dir/calc5-$version-win64-setup.exe"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$installer" \
  "$windows_dir/calc5.nsi"
echo "Installer: $installer" >&2

# ---------------------------------------------------------------- the installer under Wine
# A fresh prefix with nothing of the build on its DLL path: a silent install, the golden
# transcripts replayed by the installed calc5-script.exe, Qt's translations found through the
# installed qt.conf, the installed calc5.exe's window
# under Xvfb (a screenshot: build-windows/screenshot-windows.png), and a silent uninstall
# that leaves nothing behind.
if [[ "${CALC5_WINDOWS_SKIP_TESTS:-}" == 1 ]]; then
  exit 0
fi
export WINEPREFIX="$build_dir/wineprefix-install"
unset WINEPATH
rm -rf "$WINEPREFIX"
prepare_wine_prefix
"$CALC5_WINE" "$installer" /S
"$wineserver" -w
installed="$WINEPREFIX/drive_c/Program Files/Calc5"
failures=0
fail() {
  echo "installer test: $*" >&2
  failures=$((failures + 1))
}
while read -r path; do
  [[ -e "$installed/$path" ]] || fail "not installed: $path"
done <"$build_dir/installed-files.txt"
[[ -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Calc5.lnk" ]] ||
  fail "no Start menu entry"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Calc5'
"$CALC5_WINE" reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -q "$version" ||
  fail "no uninstall entry for $version"

replayed=0
for script in "$root"/tests/window/transcripts/*.script "$root/tests/reliability/faults.script"; do
  expected="${script%.script}.expected"
  cmake -DDRIVER="$installed/calc5-script.exe" -DEMULATOR="$windows_dir/wine-run.sh|$launcher" \
    -DSCRIPT="$script" -DEXPECTED="$expected" -DACTUAL="$build_dir/installed-$(basename "$expected")" \
    -P "$root/tests/window/run_transcript.cmake" || fail "transcript $(basename "$script")"
  replayed=$((replayed + 1))
done
echo "installed calc5-script.exe: $replayed transcripts replayed" >&2
# Qt's Russian texts found through the installed qt.conf: the translations test, run from the
# installed folder for the while.
cp "$build_dir/tests/window/tst_translations.exe" "$prefix/bin/Qt6Test.dll" "$installed/"
QT_QPA_PLATFORM=offscreen LC_ALL=C "$windows_dir/wine-run.sh" "$launcher" \
  "$installed/tst_translations.exe" >"$build_dir/installed-translations.log" 2>&1 ||
  fail "Qt's translations from the installed tree (installed-translations.log)"
rm "$installed/tst_translations.exe" "$installed/Qt6Test.dll"

# The window: calc5.exe under Xvfb, found by its title, «Пуск» clicked, then a screenshot. The prefix's
# Wine processes end first: its desktop process, started without a display by the install,
# would keep every later window off the X server.
"$wineserver" -k || true
"$wineserver" -w
# Xvfb picks a free display number and writes it to the file.
display_file="$build_dir/xvfb-display"
: >"$display_file"
Xvfb -displayfd 3 -screen 0 1366x900x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$display_file" ]] && break
  sleep 0.1
done
export DISPLAY=":$(head -1 "$display_file")"
LC_ALL=ru_RU.UTF-8 "$CALC5_WINE" "$installed/calc5.exe" &
calc5_pid=$!
window_id=
for _ in $(seq 240); do # a fresh prefix builds its font cache first
  window_id=$(xwininfo -root -tree 2>/dev/null | awk '/"Калькулятор"/ { print $1; exit }')
  [[ -n $window_id ]] && break
  sleep 0.5
done
if [[ -n $window_id ]]; then
  # «Пуск»: the opening 3 + 4i in exponential form, with the Russian locale's comma.
  sleep 2
  xdotool mousemove --window "$window_id" 632 92 click 1
  sleep 1
  import -window "$window_id" "$build_dir/screenshot-windows.png"
else
  fail "calc5.exe showed no window"
fi
kill "$calc5_pid" 2>/dev/null || true
"$wineserver" -k || true
wait "$calc5_pid" 2>/dev/null || true
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
unset DISPLAY

"$CALC5_WINE" "$installed/uninstall.exe" /S
"$wineserver" -w
# The uninstaller runs from a copy in the temporary folder, which it leaves to Windows.
[[ ! -e "$installed" ]] || fail "left behind: $(cd "$installed" && find . -mindepth 1 | head -5)"
[[ ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Calc5.lnk" ]] ||
  fail "the Start menu entry is left"
if "$CALC5_WINE" reg query "$uninstall_key" >/dev/null 2>&1; then
  fail "the uninstall entry is left"
fi
installer_summary() {
  echo "installer test: $1" >&2
  [[ -z ${CALC5_SUMMARY_FILE:-} ]] || echo "windows installer: $1" >>"$CALC5_SUMMARY_FILE"
}
if ((failures != 0)); then
  installer_summary "$failures failures"
  exit 1
fi
installer_summary "installed, ran and uninstalled silently"
