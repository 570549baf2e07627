#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the installation as a user meets it:
# the executable runs and finds its manual, its module and its skin unpacker, the desktop files
# validate, the man page lists every option --help lists, the bash completion offers options,
# values and folders, and the package's documents are where Debian keeps them.
# Usage: install_check.sh BUILD_DIR
set -euo pipefail
# The messages checked below are the English ones, whatever the language of the desktop.
export LC_ALL=C.UTF-8
unset LANGUAGE
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
exe=$root/usr/bin/listwright
share=$root/usr/share

# The executable, run from where it was installed.
version=$("$exe" --version)
[[ $version =~ ^listwright\ [0-9]+\.[0-9]+ ]] || fail "--version printed \"$version\""

mkdir -p "$work/tree/sub"
echo hello >"$work/tree/alpha.txt"
echo world >"$work/tree/sub/beta.txt"
"$exe" "$work/tree" -q -o "$work/out.csv" --columns long,size
grep -q '"alpha.txt"' "$work/out.csv" || fail "the export lacks alpha.txt"
grep -q '"beta.txt"' "$work/out.csv" || fail "the export lacks sub/beta.txt"

[[ -f $share/listwright/listwright-catalogue.schema.json ]] || fail "the catalogue's schema is not installed"
[[ -f $share/listwright/listwright-compare.schema.json ]] || fail "the compare report's schema is not installed"
[[ -f $share/listwright/translations/listwright_de.qm ]] || fail "the German translation is not installed"

manual=$("$exe" --manual-path) || fail "the installed executable finds no manual"
[[ $manual == "$share/listwright/TABULIST.html" ]] || fail "manual found at \"$manual\""
# A lone copy of the executable, away from any installation, finds none.
mkdir -p "$work/lone/bin" && cp "$exe" "$work/lone/bin/"
if "$work/lone/bin/listwright" --manual-path 2>/dev/null; then fail "a lone executable reported a manual"; fi

# The window and the PDF output are in the module, in the library folder: the executable
# links none of the display's libraries and loads the module from there.
module=$(find "$root" -name listwright-gui.so)
[[ $module == */lib/*listwright/listwright-gui.so && $(wc -l <<<"$module") -eq 1 ]] || fail "module installed as \"$module\""
if ldd "$exe" | grep -E 'libQt6(Gui|Widgets|PrintSupport)'; then fail "the executable links the display's libraries"; fi
"$exe" "$work/tree" -q --pdf "$work/out.pdf" || fail "the installed executable wrote no PDF"
[[ $(head -c 5 "$work/out.pdf" 2>/dev/null) == %PDF- ]] || fail "the PDF is no PDF"
status=0; QT_QPA_PLATFORM=offscreen "$exe" --bogus-window-option 2>"$work/window.err" || status=$?
[[ $status -eq 2 ]] && grep -q 'unknown option --bogus-window-option' "$work/window.err" ||
  fail "the installed window refused no unknown option (status $status): $(cat "$work/window.err")"
# The lone copy has no module: the PDF fails, naming the file it looked for.
status=0; "$work/lone/bin/listwright" "$work/tree" -q --pdf "$work/lone.pdf" 2>"$work/lone.err" || status=$?
[[ $status -eq 1 ]] && grep -q "$work/lone/.*listwright-gui.so, which cannot be loaded" "$work/lone.err" ||
  fail "a lone executable's PDF ended with status $status: $(cat "$work/lone.err")"

# The skin unpacker is a private helper: in the library folder beside the module, not on the
# PATH, and the installed window finds it there. The window unpacks the skins as it starts.
lib_files=$(cd "$(dirname "$module")" && ls)
[[ $lib_files == $'listwright-details\nlistwright-gui.so\nlistwright-skins' ]] || fail "the private folder holds: $lib_files"
# So is the details worker: the executable links neither TagLib, FFmpeg, libzip nor qpdf, and the
# installed one finds its worker for the formats beyond MP3 and .DOC.
if ldd "$exe" | grep -E 'libtag|libav(format|codec|util)|libzip|libqpdf'; then fail "the executable links the format libraries"; fi
mkdir -p "$work/music"
cp "$(dirname "$0")/../fixtures/media/tagged.flac" "$work/music/"
"$exe" "$work/music" -q -o "$work/music.csv" --details mp3 --all-formats
grep -q '"0:01"' "$work/music.csv" || fail "the installed program read no FLAC details: $(cat "$work/music.csv")"
[[ -x $(dirname "$module")/listwright-skins ]] || fail "listwright-skins is not executable"
bin_files=$(ls "$root/usr/bin")
[[ $bin_files == listwright ]] || fail "bin/ holds more than the program: $bin_files"
runtime=$work/runtime
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen "$exe" "$work/tree" >/dev/null 2>&1 &
window=$!
for ((i = 0; i < 600; i++)); do
  [[ -s $runtime/lw_skins/00-default.skn ]] && break
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
kill "$window" 2>/dev/null || true
wait "$window" 2>/dev/null || true
[[ -s $runtime/lw_skins/00-default.skn ]] || fail "the installed window unpacked no skins"

# Copyright and changelog, and the man page compressed: how Debian keeps a package's documents.
doc=$share/doc/listwright
[[ -s $doc/copyright ]] || fail "no copyright file"
changelog_version=$(gzip -dc "$doc/changelog.gz" | sed -n '1s/^listwright (\([^)]*\)).*/\1/p')
[[ $version == "listwright $changelog_version"* ]] ||
  fail "the changelog's newest entry is version \"$changelog_version\", the program says \"$version\""
gzip -t "$share/man/man1/listwright.1.gz" || fail "the man page is not compressed"

# Desktop entry and AppStream data, with the validators desktops and software centres use.
desktop=$share/applications/example.quillon.Listwright.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/example.quillon.Listwright.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate"
grep -qx 'Icon=listwright' "$desktop" || fail "the desktop entry names another icon"
# The menu entry claims no file type, folders least of all: where no default is set, a folder
# opens in the file manager, never in Listwright (xdg-open asks xdg-mime, which looks at the
# entries of the applications folders for the type).
grep -q '^MimeType=.*inode/directory' "$desktop" && fail "the menu entry declares inode/directory"
opener=$(env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
  XDG_DATA_HOME="$work/data-home" XDG_CONFIG_HOME="$work/config-home" XDG_DATA_DIRS="$share" \
  xdg-mime query default inode/directory 2>/dev/null || true)
[[ $opener == *istwright* ]] && fail "xdg-mime makes \"$opener\" the folder opener"
# "List with Listwright" on a folder, where the file managers look for such entries.
for entry in kio/servicemenus/listwright.desktop nemo/actions/listwright.nemo_action file-manager/actions/listwright.desktop; do
  file=$share/$entry
  [[ -s $file ]] || { fail "no $entry"; continue; }
  grep -q '^Name=List with Listwright$' "$file" || fail "$entry offers no \"List with Listwright\""
  grep -qE '^(MimeTypes?=inode/directory;|Extensions=dir;)$' "$file" || fail "$entry is not for folders"
  grep -qE '^Exec=listwright %[fF]$' "$file" || fail "$entry does not run listwright on the folder"
done
for icon in scalable/apps/listwright.svg 16x16/apps/listwright.png 48x48/apps/listwright.png 256x256/apps/listwright.png; do
  [[ -s $share/icons/hicolor/$icon ]] || fail "missing icon $icon"
done

# The man page renders, and lists exactly the options --help lists.
options_in() { grep -oE -- '(^|[ ,[])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u; }
rendered=$(MANWIDTH=100 LC_ALL=C man -E ascii -l "$share/man/man1/listwright.1.gz" 2>"$work/man.err")
[[ -s $work/man.err ]] && fail "man reported: $(cat "$work/man.err")"
help_options=$("$exe" --help | options_in)
man_options=$(sed -n '/^OPTIONS/,/^EXIT STATUS/p' <<<"$rendered" | options_in)
if [[ $help_options != "$man_options" ]]; then
  fail "man page and --help list different options:"
  diff <(echo "$help_options") <(echo "$man_options") >&2 || true
fi
[[ $(wc -l <<<"$help_options") -gt 20 ]] || fail "--help lists too few options to compare: $help_options"
grep -q '^EXIT STATUS' <<<"$rendered" || fail "the man page has no exit status"
grep -q 'Tabulist.conf' <<<"$rendered" || fail "the man page names no settings file"

# Bash completion: COMPREPLY for a command line typed up to the cursor.
complete_line() {
  (cd "$work/tree" && bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _listwright; printf "%s\n" "${COMPREPLY[@]}"' \
    _ "$share/bash-completion/completions/listwright" "$@" | sort | tr '\n' ' ')
}
check_completion() {
  local expected=$1; shift
  local got; got=$(complete_line "$@")
  [[ $got == "$expected" ]] || fail "completing \"$*\": got \"$got\", expected \"$expected\""
}
check_completion "--font --font-size --format " listwright --fo
check_completion "short size " listwright --sort s
check_completion "long,short long,size " listwright --columns long,s
check_completion "a4 " listwright --paper a
check_completion "sub " listwright ""
check_completion "alpha.txt sub " listwright -o ""

((failures == 0)) || { echo "$failures failure(s)" >&2; exit 1; }
echo "installed layout checked"
