#!/usr/bin/env bash
# Checks of the installed tree and of the Debian package; ctest calls one check per test:
#
#   checks.sh install-tree BUILD_DIR STAGE_DIR FILE...   install into STAGE_DIR/usr, compare
#   checks.sh manual-pages STAGE_DIR                     lint the installed manual pages
#   checks.sh versions VERSION METAINFO CHANGELOG        one version everywhere
#   checks.sh deb OUT_DIR VERSION FILE...                dpkg-buildpackage on a copy of the
#                                                        source in OUT_DIR, check control, contents
#   checks.sh deb-again OUT_DIR FIRST_OUT_DIR            build once more elsewhere, compare
#   checks.sh deb-install OUT_DIR                        install, run the autopkgtest, remove
#
# FILE... are the paths expected under the prefix, nothing more and nothing less.
# No `grep -q` or `head` behind a pipe in this file: under pipefail their early exit fails the
# writer, and with it the check.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
skip=77
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

finish() {
  if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
}

# Compares two sorted path lists, printing what is missing and what is extra.
compare_lists() {
  local what=$1 expected=$2 actual=$3
  if ! diff <(echo "$expected") <(echo "$actual") >/dev/null; then
    fail "$what differs from the expected list (< missing, > unexpected):"
    diff <(echo "$expected") <(echo "$actual") | grep '^[<>]' >&2 || true
  fi
}

desktop_key() {
  sed -n "/^$1=/{s///p;q}" "$2"
}

install_tree() {
  local build=$1 stage=$2
  shift 2
  rm -rf "$stage"
  DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
  local usr=$stage/usr
  compare_lists "installed files" "$(printf '%s\n' "$@" | sort)" \
    "$(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | sort)"

  local path mode
  while IFS= read -r path; do
    mode=$(stat -c %a "$usr/$path")
    case $path in
      bin/*) [[ $mode == 755 ]] || fail "$path has mode $mode, not 755" ;;
      *) [[ $mode == 644 ]] || fail "$path has mode $mode, not 644" ;;
    esac
  done < <(cd "$usr" && find . -type f | sed 's|^\./||')

  # The menu entry must name a program and an icon that the same install provides.
  local desktop icon exec
  desktop=$(ls "$usr"/share/applications/*.desktop)
  exec=$(desktop_key Exec "$desktop")
  icon=$(desktop_key Icon "$desktop")
  if [[ -d $usr/bin ]]; then
    [[ -x $usr/bin/${exec%% *} ]] || fail "Exec=$exec is not an installed program"
  fi
  if [[ -d $usr/share/icons ]]; then
    compgen -G "$usr/share/icons/hicolor/*/apps/$icon.*" >/dev/null ||
      fail "Icon=$icon is not an installed icon"
  fi
  local png size
  for png in "$usr"/share/icons/hicolor/*x*/apps/*.png; do
    [[ -e $png ]] || continue
    size=$(basename "$(dirname "$(dirname "$png")")")
    [[ $(file -b "$png") == "PNG image data, ${size/x/ x },"* ]] ||
      fail "${png#"$usr"/} is not a $size PNG: $(file -b "$png")"
  done
  for path in "$usr"/share/icons/hicolor/scalable/apps/*.svg; do
    [[ -e $path ]] || continue
    [[ $(file -b "$path") == "SVG Scalable Vector Graphics image"* ]] ||
      fail "${path#"$usr"/} is not an SVG image: $(file -b "$path")"
  done
  for path in "$usr"/share/man/man1/*.gz "$usr"/share/man/*/man1/*.gz "$usr"/share/doc/*/*.gz; do
    gzip -t "$path" || fail "${path#"$usr"/} is not a valid gzip file"
  done
  finish
}

manual_pages() {
  local page warnings whatis
  for page in "$1"/usr/share/man/man1/*.1.gz "$1"/usr/share/man/*/man1/*.1.gz; do
    # The same run as lintian's: every groff or man warning is a fault of the page.
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
      man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || true
    [[ -z $warnings ]] || fail "$(basename "$page"): $warnings"
    # apropos and whatis read "name - summary" from the NAME section.
    whatis=$(lexgrog "$page" 2>&1) || true
    [[ $whatis == *": \"$(basename "$page" .1.gz) - "* ]] ||
      fail "$(basename "$page") has no usable NAME line: $whatis"
  done
  finish
}

versions() {
  local version=$1 metainfo=$2 changelog=$3 newest
  newest=$(grep -m 1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
  [[ $newest == "$version" ]] ||
    fail "newest release in $(basename "$metainfo") is '$newest', the project is $version"
  newest=$(dpkg-parsechangelog -l "$changelog" -S Version)
  [[ $newest == "$version" ]] ||
    fail "newest entry in $(basename "$changelog") is '$newest', the project is $version"
  finish
}

# Copies the source tree, as it stands (untracked files too, nothing that git ignores), into
# OUT_DIR/calc5 and builds the source and binary packages there with dpkg-buildpackage; they
# land in OUT_DIR.
build_packages() {
  local out=$1 source=$1/calc5
  rm -rf "$out"
  mkdir -p "$source"
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z --cached --others --exclude-standard |
      (cd "$root" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
      tar -C "$root" --null -T - -cf - | tar -C "$source" -xf -
  else
    tar -C "$root" --exclude-vcs --exclude='./build*' --exclude='./obj-*' -cf - . |
      tar -C "$source" -xf -
  fi
  # The scripts' number of jobs (scripts/common.sh), two when run on its own.
  (cd "$source" &&
    DEB_BUILD_OPTIONS="parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-2}" \
      dpkg-buildpackage -us -uc >"$out/build.log" 2>&1) ||
    { tail -n 60 "$out/build.log" >&2; exit 1; }
  rm -rf "$source"
}

deb() {
  local out=$1 version=$2
  shift 2
  build_packages "$out"
  local package
  package=$(ls "$out"/calc5_*.deb)
  echo "built $package"
  field() { dpkg-deb -f "$package" "$1"; }

  [[ $(field Package) == calc5 ]] || fail "Package is '$(field Package)'"
  [[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
  [[ $(field Section) == math ]] || fail "Section is '$(field Section)'"
  [[ $(field Maintainer) == *"<"*@*">" ]] || fail "Maintainer '$(field Maintainer)' has no address"
  local depends
  depends=$(field Depends)
  echo "Depends: $depends"
  echo "Recommends: $(field Recommends)"
  # Tahoma and Qt's Russian texts are files the window loads, which no library brings in.
  [[ $depends == *fonts-wine* ]] || fail "Depends lacks fonts-wine (Tahoma)"
  [[ $depends == *qt6-translations-l10n* ]] || fail "Depends lacks qt6-translations-l10n"
  [[ $depends == *libqt6widgets6* && $depends == *libc6* ]] ||
    fail "Depends lacks the Qt or C runtime libraries"
  [[ $(field Recommends) == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland"

  compare_lists "files in the package" "$(printf 'usr/%s\n' "$@" | sort)" \
    "$(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)"
  finish
}

# A second build of the same sources in another directory gives the same files, byte for byte.
deb_again() {
  local out=$1 first=$2
  build_packages "$out"
  local file name count=0
  for file in "$first"/*.deb "$first"/*.dsc "$first"/*.tar.*; do
    name=$(basename "$file")
    count=$((count + 1))
    if [[ ! -e $out/$name ]]; then
      fail "the second build made no $name"
    elif cmp "$file" "$out/$name"; then
      echo "identical: $name"
    else
      fail "$name differs between the two builds"
    fi
  done
  ((count >= 4)) || fail "expected a .deb, a -dbgsym .deb, a .dsc and a tarball, found $count files"
  finish
}

calc5_installed() {
  [[ $(dpkg-query -W -f='${Status}' calc5 2>/dev/null) == *" installed" ]]
}

deb_install() {
  local package
  package=$(ls "$1"/calc5_*.deb)
  if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: installing a package needs root"
    exit $skip
  fi
  if calc5_installed; then
    echo "skipped: a calc5 package is already installed; this test leaves it alone"
    exit $skip
  fi

  export DEBIAN_FRONTEND=noninteractive
  trap 'apt-get -o DPkg::Lock::Timeout=300 purge -y -q calc5 >/dev/null 2>&1 || true' EXIT
  apt-get -o DPkg::Lock::Timeout=300 install -y -q --no-install-recommends "$(realpath "$package")" >/dev/null

  [[ $(command -v calc5-script) == /usr/bin/calc5-script ]] ||
    fail "calc5-script on PATH is '$(command -v calc5-script)'"
  [[ $(man -w calc5-script) == /usr/share/man/man1/calc5-script.1.gz ]] ||
    fail "man does not find calc5-script(1)"
  [[ $(man -L ru -w calc5) == /usr/share/man/ru/man1/calc5.1.gz ]] ||
    fail "man does not find the Russian calc5(1)"
  # The package's own autopkgtest, on the installed program.
  local scratch
  scratch=$(mktemp -d)
  (cd "$root" && AUTOPKGTEST_TMP="$scratch" debian/tests/transcripts) ||
    fail "debian/tests/transcripts failed on the installed calc5-script"
  rm -rf "$scratch"

  apt-get -o DPkg::Lock::Timeout=300 purge -y -q calc5 >/dev/null
  trap - EXIT
  [[ ! -e /usr/bin/calc5-script && ! -e /usr/bin/calc5 ]] || fail "removal left the programs"
  ! calc5_installed ||
    fail "calc5 is still installed after removal"
  finish
}

command=$1
shift
case $command in
  install-tree) install_tree "$@" ;;
  manual-pages) manual_pages "$@" ;;
  versions) versions "$@" ;;
  deb) deb "$@" ;;
  deb-again) deb_again "$@" ;;
  deb-install) deb_install "$@" ;;
  *)
    echo "unknown check '$command'" >&2
    exit 2
    ;;
esac
