#!/usr/bin/env bash
# Installs what is missing for one purpose (Debian packages, through apt-get as root or with
# sudo), configures and builds into build/.   scripts/setup.sh [run|test|bench]
# Safe to run again: it installs only what is missing and rebuilds only what changed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
purpose=${1:-run}

# Running: the build tools, Qt, ICU, zlib, libcrypto for content hashes, simdjson to read
# catalogues back for a compare, TagLib and FFmpeg's libavformat for the details of today's audio
# and video formats, exiv2, libheif and libjxl for those of today's pictures, libzip and qpdf for
# those of today's office documents, e-books and PDF files (their -dev packages bring the
# libraries the details worker runs with), the MIME database for file types, the fonts the
# window's fixed layouts were drawn with, xdg-open to open exported files, Qt SQL's SQLite and
# PostgreSQL drivers for the library of catalogues (libpq's header, to ask libpq whether a server
# wants a password), Qt's lrelease for the window's translations
# and Qt's own translations for its dialogs.
run_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libicu-dev zlib1g-dev libssl-dev
              libsimdjson-dev libsqlite3-dev libpq-dev libtag1-dev libavformat-dev libavcodec-dev libavutil-dev
              libexiv2-dev libheif-dev libjxl-dev libzip-dev libqpdf-dev
              shared-mime-info fonts-liberation fonts-dejavu-core xdg-utils libqt6sql6-sqlite libqt6sql6-psql
              qt6-l10n-tools qt6-translations-l10n)
# Testing adds GoogleTest and the independent readers of the outputs: Python's csv module, a
# headless browser, and pdftotext for printed PDFs; a CUPS scheduler and its admin tool for
# the private print queue the printing test sends its jobs to; for the installed layout, the
# desktop and AppStream validators and man, and dpkg-dev, file and lintian for the Debian
# package (cpack runs file and dpkg-shlibdeps on what it packs; dpkg-buildflags gives the
# hardening flags the build uses, devscripts' hardening-check checks the packaged binaries for
# them); python3-jsonschema checks catalogue lines against their schema; locales for the German
# and Japanese locales that stored settings are read back under, and the Hebrew one the window
# is mirrored for; a CJK face, so that printed ideographs have glyphs whose text the PDF tests
# can read back. The window tests lay every window out in two desktop fonts (Noto Sans, DejaVu
# Sans), offscreen and on an X server of a small screen (Xvfb, with xauth for xvfb-run). The
# library tests start a PostgreSQL server in a temporary folder of their own.
test_packages=(libgtest-dev python3 python3-jsonschema chromium poppler-utils cups-daemon cups-client cups-server-common
               desktop-file-utils appstream man-db groff-base dpkg-dev file lintian devscripts locales fonts-wqy-microhei
               fonts-noto-core fonts-dejavu-core xvfb xauth postgresql)
test_locales=(de_DE ja_JP he_IL)
# Benchmarking adds the peers the listing is timed against, the tool that measures them,
# Python for the scripts that build the trees and compare the times, pdfinfo, hashdeep
# (sha256sum is in coreutils), and mtree, which checks a tree against a manifest as
# --compare checks one against a catalogue; plocate, the indexed path search the library's search
# is timed against.
bench_packages=(python3 bfs mediainfo libimage-exiftool-perl time poppler-utils hashdeep mtree-netbsd plocate)

case "$purpose" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  bench) packages=("${run_packages[@]}" "${bench_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh [run|test|bench]" >&2; exit 2 ;;
esac
packages+=(${LISTWRIGHT_EXTRA_PACKAGES:-})

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
if [ "$purpose" = test ]; then
  for name in "${test_locales[@]}"; do
    if ! locale -a 2>/dev/null | grep -qi "^$name\.utf-\?8\$"; then
      echo "Generating the locale $name.UTF-8" >&2
      "${sudo_cmd[@]}" localedef -i "$name" -f UTF-8 "$name.UTF-8"
    fi
  done
fi

# The tests are configured only when asked for, since only then is GoogleTest installed, and
# the bench programs likewise (they need Qt Test). A build configured with either stays so; one
# configured without gets them when they are asked for. Under CI (CI=true) warnings in src/
# are errors, so that none come back; a user's own build keeps them warnings.
build="$here/build"
wanted=()
[ "$purpose" = test ] && wanted+=(BUILD_TESTING)
[ "$purpose" = bench ] && wanted+=(LISTWRIGHT_BENCH)
[ "${CI:-}" = true ] && wanted+=(LISTWRIGHT_WERROR)
switches=()
for option in "${wanted[@]}"; do
  grep -q "^$option:BOOL=ON\$" "$build/CMakeCache.txt" 2>/dev/null || switches+=("-D$option=ON")
done
if [ ! -f "$build/CMakeCache.txt" ]; then
  testing=OFF
  [ "$purpose" = test ] && testing=ON
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING="$testing" "${switches[@]}" >&2
elif ((${#switches[@]})); then
  cmake -S "$here" -B "$build" "${switches[@]}" >&2
fi
cmake --build "$build" -j "$(nproc)" >&2
