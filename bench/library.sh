#!/usr/bin/env bash
# Files a generated catalogue of a million entries (bench/make_catalogue.py) into a new SQLite
# library and, where a PostgreSQL server can be started, into a PostgreSQL one, and prints the
# import rate, the library's bytes per entry and the time of a few searches (the program's
# whole run, start-up included).
#   bench/library.sh [FILES]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
files=${1:-1000000}
source "$here/bench/common.sh"
listwright="$here/build/listwright"
catalogue="$work/library-bench-$files.json"
[ -f "$catalogue" ] || python3 "$here/bench/make_catalogue.py" "$catalogue" "$files"
searches=('*holiday 4242*' '*12345*' 'фото 99999*' '*.flac' 'x?')

measure() { # LIBRARY LABEL
  local library=$1 label=$2 start end
  start=$(date +%s.%N)
  "$listwright" --library "$library" --add-to-library "$catalogue" 2>/dev/null
  end=$(date +%s.%N)
  python3 -c "import sys; s=float(sys.argv[2])-float(sys.argv[1]); print(f'$label: {int(sys.argv[3])/s:,.0f} entries/s ({s:.1f} s)')" "$start" "$end" "$files"
  for search in "${searches[@]}"; do
    start=$(date +%s.%N)
    "$listwright" --library "$library" --find "$search" -o "$work/library-hits.txt" || true
    end=$(date +%s.%N)
    python3 -c "import sys; print(f'  --find {sys.argv[3]!r}: {(float(sys.argv[2])-float(sys.argv[1]))*1000:.0f} ms, {sys.argv[4]}')" \
      "$start" "$end" "$search" "$(tail -1 "$work/library-hits.txt")"
  done
  start=$(date +%s.%N)
  "$listwright" --library "$library" --duplicates >"$work/library-duplicates.txt"
  end=$(date +%s.%N)
  python3 -c "import sys; print(f'  --duplicates: {float(sys.argv[2])-float(sys.argv[1]):.1f} s, {sys.argv[3]}')" \
    "$start" "$end" "$(tail -1 "$work/library-duplicates.txt")"
}

rm -f "$work"/library-bench.sqlite*
measure "$work/library-bench.sqlite" SQLite
python3 -c "import os, sys; print(f'  {os.path.getsize(sys.argv[1]) / int(sys.argv[2]):.0f} bytes per entry')" "$work/library-bench.sqlite" "$files"

pg=/usr/lib/postgresql/15/bin
if [ -x "$pg/initdb" ]; then
  cluster=$(mktemp -d /tmp/listwright-pg-bench-XXXXXX)
  as_user=()
  if [ "$(id -u)" -eq 0 ]; then chown nobody:nogroup "$cluster"; as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --); fi
  "${as_user[@]}" "$pg/initdb" -D "$cluster/data" -U lw --auth=trust -E UTF8 >/dev/null
  "${as_user[@]}" "$pg/pg_ctl" -D "$cluster/data" -l "$cluster/log" -o "-c listen_addresses='' -k $cluster -p 5432" -w start >/dev/null
  trap '"${as_user[@]}" "$pg/pg_ctl" -D "$cluster/data" -m fast -w stop >/dev/null; rm -rf "$cluster"' EXIT
  "${as_user[@]}" "$pg/createdb" -h "$cluster" -U lw bench
  measure "postgresql://lw@localhost/bench?host=$cluster&port=5432" PostgreSQL
  echo "  $("${as_user[@]}" "$pg/psql" -h "$cluster" -U lw -At -c "select pg_database_size('bench') / $files" bench) bytes per entry"
fi
