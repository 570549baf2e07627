#!/usr/bin/env bash
# Brings every translations/listwright_<language>.ts up to date with the texts of the window,
# the command line and the messages the layers below them compose, or, with --check, fails
# when one is out of date or holds a text without its translation.
#   scripts/update_translations.sh [--check]
# A new language: scripts/update_translations.sh --add LANGUAGE (de, fr, pt_BR ...).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
lupdate=$(command -v lupdate-qt6 || command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
[ -x "$lupdate" ] || { echo "lupdate not found: install qt6-l10n-tools" >&2; exit 2; }
# No source locations: a moved line does not change the files, so they merge cleanly.
update() { (cd "$here" && "$lupdate" -silent -no-obsolete -locations none -I src -source-language en \
                            -target-language "$2" src -ts "$1"); }

case "${1:-}" in
  --add)
    language=${2:?usage: scripts/update_translations.sh --add LANGUAGE}
    update "$here/translations/listwright_$language.ts" "$language"
    echo "translations/listwright_$language.ts: translate it in Qt Linguist or an editor" >&2 ;;
  --check)
    status=0
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    for ts in "$here"/translations/listwright_*.ts; do
      name=$(basename "$ts" .ts)
      cp "$ts" "$scratch/$name.ts"
      update "$scratch/$name.ts" "${name#listwright_}"
      if ! cmp -s "$ts" "$scratch/$name.ts"; then
        echo "$name.ts is not up to date with the sources (run scripts/update_translations.sh):" >&2
        diff -u "$ts" "$scratch/$name.ts" | head -40 >&2 || true
        status=1
      fi
      if grep -q 'type="unfinished"' "$scratch/$name.ts"; then
        echo "$name.ts: texts without a translation:" >&2
        grep -B2 'type="unfinished"' "$scratch/$name.ts" | grep '<source>' >&2 || true
        status=1
      fi
    done
    exit $status ;;
  "")
    for ts in "$here"/translations/listwright_*.ts; do
      name=$(basename "$ts" .ts)
      update "$ts" "${name#listwright_}"
    done ;;
  *) echo "usage: scripts/update_translations.sh [--check | --add LANGUAGE]" >&2; exit 2 ;;
esac
