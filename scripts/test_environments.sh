#!/usr/bin/env bash
# Runs the whole test suite on this machine as it is, then again as other desktops differ
# from it: with the fonts a desktop usually brings (the URW base fonts that come with
# Ghostscript and CUPS, Noto, DejaVu extras), with /etc/papersize set to a4 and to letter,
# and under C.UTF-8, a German and a Japanese locale, each in a time zone of its own. Nothing
# in ctest sets the locale or the zone: the test programs fix the font, paper, locale and
# zone they depend on, so every pass must pass.
#   scripts/test_environments.sh        (as root, or with sudo for the installs)
# /etc/papersize is put back as it was, and the font packages this run installed are
# removed again, so the machine is left as it was found (the German and Japanese locales it
# generates stay). Logs: build/environments/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build"
logs="$build/environments"
german=de_DE.UTF-8
japanese=ja_JP.UTF-8
font_packages=(fonts-urw-base35 fonts-noto-core fonts-dejavu-extra)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# Builds first (and installs what the tests need), as ./run-tests does.
"$here/scripts/setup.sh" test
mkdir -p "$logs"

saved_papersize=$(mktemp)
had_papersize=0
if [ -e /etc/papersize ]; then
  cp -p /etc/papersize "$saved_papersize"
  had_papersize=1
fi
added_fonts=()
for p in "${font_packages[@]}"; do installed "$p" || added_fonts+=("$p"); done
restore() {
  if [ "$had_papersize" = 1 ]; then
    "${sudo_cmd[@]}" cp -p "$saved_papersize" /etc/papersize
  else
    "${sudo_cmd[@]}" rm -f /etc/papersize
  fi
  rm -f "$saved_papersize"
  if ((${#added_fonts[@]})); then
    echo "Removing the fonts this run installed: ${added_fonts[*]}" >&2
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get remove -y -qq "${added_fonts[@]}" >&2 || true
  fi
}
trap restore EXIT

failed=()
# run_pass NAME PAPERSIZE LANG [TZ]: the whole suite with /etc/papersize, LANG and TZ set
# so (TZ as the caller has it when not given), and no other locale variable, as a desktop
# session starts programs.
run_pass() {
  local name=$1 paper=$2 lang=$3 zone=${4:-${TZ:-}}
  if [ -n "$paper" ]; then
    echo "$paper" | "${sudo_cmd[@]}" tee /etc/papersize >/dev/null
  fi
  echo "== $name: /etc/papersize $(cat /etc/papersize 2>/dev/null || echo none), LANG=$lang, TZ=${zone:-unset}" >&2
  local start=$SECONDS
  local zone_setting=(-u TZ)
  [ -n "$zone" ] && zone_setting=(TZ="$zone")
  if env -u LC_ALL -u LANGUAGE -u PAPERSIZE -u PAPERCONF "${zone_setting[@]}" LANG="$lang" \
       ctest --test-dir "$build" -j2 --timeout 300 --output-on-failure >"$logs/$name.log" 2>&1; then
    echo "   passed in $((SECONDS - start)) s" >&2
  else
    echo "   FAILED in $((SECONDS - start)) s: $logs/$name.log" >&2
    grep -E '^\s*[0-9]+ - |tests failed' "$logs/$name.log" >&2 || true
    failed+=("$name")
  fi
}

run_pass as-it-is "" "${LANG:-C.UTF-8}"

# The fonts, then the other papers and locales with them: each setting at least once, and
# the machine of the report that found the font fault (extra fonts, a4) among them.
LISTWRIGHT_EXTRA_PACKAGES="${font_packages[*]} locales tzdata" "$here/scripts/setup.sh" test
for wanted in "$german" "$japanese"; do
  base=${wanted%%.*}
  if ! locale -a 2>/dev/null | grep -qi "^$base\.utf-\?8\$"; then
    "${sudo_cmd[@]}" localedef -i "$base" -f UTF-8 "$wanted"
  fi
done
run_pass fonts-a4-c-utf8 a4 C.UTF-8
run_pass fonts-letter-german letter "$german" Europe/Berlin
run_pass fonts-a4-japanese a4 "$japanese" Asia/Tokyo

if ((${#failed[@]})); then
  echo "Failed passes: ${failed[*]}" >&2
  exit 1
fi
echo "Every pass passed." >&2
