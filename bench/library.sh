#!/usr/bin/env bash
# Files a generated catalogue of FILES entries (default a million; bench/make_catalogue.py)
# into a new SQLite library and prints the import rate, the median time of 20 runs of each
# search, the duplicates' time and the library's bytes per entry; beside each search, plocate's
# time for the same literal text over the same paths (its database built with plocate-build
# from the list of those paths). With up to a million entries, the same again in PostgreSQL
# where a server can be started (LIBRARY_BENCH_POSTGRES=1: at any size). Ten million take a
# few minutes and about 6 GB under bench/work/.
#   bench/library.sh [FILES]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
files=${1:-1000000}
source "$here/bench/common.sh"
listwright="$here/build/listwright"
catalogue="$work/library-bench-$files.json"
paths="$work/library-bench-$files.paths"
if [ ! -f "$catalogue" ] || [ ! -f "$paths" ]; then
  python3 "$here/bench/make_catalogue.py" "$catalogue.part" "$files" /media/bench/volume/ "$paths"
  mv "$catalogue.part" "$catalogue"
fi
plocate_db="$work/library-bench-$files.plocate.db"
[ -f "$plocate_db" ] || plocate-build --plaintext --require-visibility no "$paths" "$plocate_db"

echo "SQLite, $files entries:"
rm -f "$work"/library-bench.sqlite*
python3 "$here/bench/library_figures.py" "$listwright" "$work/library-bench.sqlite" "$catalogue" "$files" "$work" "$plocate_db"

pg=/usr/lib/postgresql/15/bin
if [ -x "$pg/initdb" ] && { [ "$files" -le 1000000 ] || [ "${LIBRARY_BENCH_POSTGRES:-0}" = 1 ]; }; then
  cluster=$(mktemp -d /tmp/listwright-pg-bench-XXXXXX)
  as_user=()
  if [ "$(id -u)" -eq 0 ]; then chown nobody:nogroup "$cluster"; as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --); fi
  "${as_user[@]}" "$pg/initdb" -D "$cluster/data" -U lw --auth=trust -E UTF8 >/dev/null
  "${as_user[@]}" "$pg/pg_ctl" -D "$cluster/data" -l "$cluster/log" -o "-c listen_addresses='' -k $cluster -p 5432" -w start >/dev/null
  trap '"${as_user[@]}" "$pg/pg_ctl" -D "$cluster/data" -m fast -w stop >/dev/null; rm -rf "$cluster"' EXIT
  "${as_user[@]}" "$pg/createdb" -h "$cluster" -U lw bench
  echo "PostgreSQL, $files entries:"
  python3 "$here/bench/library_figures.py" "$listwright" "postgresql://lw@localhost/bench?host=$cluster&port=5432" "$catalogue" "$files" "$work"
  echo "  $("${as_user[@]}" "$pg/psql" -h "$cluster" -U lw -At -c "select pg_database_size('bench') / $files" bench) bytes per entry"
fi
