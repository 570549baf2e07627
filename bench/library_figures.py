#!/usr/bin/env python3
"""Times a library built from one catalogue: the import rate, the median of 20 runs of each
search (the program's whole run, start-up included), the duplicates and the bytes per entry
(and, for SQLite, how many of them each table and index takes);
with a plocate database of the same paths, plocate's median for the same literal texts.
    library_figures.py LISTWRIGHT LIBRARY CATALOGUE FILES WORK [PLOCATE_DB]"""
import os
import sqlite3
import statistics
import subprocess
import sys
import time

listwright, library, catalogue, files, work = sys.argv[1:6]
files = int(files)
plocate_db = sys.argv[6] if len(sys.argv) > 6 else None
runs = 20
# Each search beside the literal text plocate is asked for (None: no literal of three
# characters, which no trigram index narrows; run once, its hits being a large share).
searches = [("*holiday 4242*", "holiday 4242"), ("*12345*", "12345"), ("фото 99999*", "фото 99999"),
            ("*.flac", None), ("x?", None)]


def seconds(cmd, out=os.devnull):
    start = time.perf_counter()
    with open(out, "w") as sink:
        subprocess.run(cmd, stdout=sink, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def last_line(path):
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8", "replace").splitlines()
    return lines[-1] if lines else ""


def hit_count(cmd):
    return subprocess.run(cmd, capture_output=True, text=True).stdout.strip()


is_postgres = library.startswith("postgresql:")
took = seconds([listwright, "--library", library, "--add-to-library", catalogue])
print(f"  import: {files / took:,.0f} entries/s ({took:.1f} s)")
hits = os.path.join(work, "library-hits.txt")
for mask, literal in searches:
    times = [seconds([listwright, "--library", library, "--find", mask, "-o", hits]) for _ in range(runs if literal else 1)]
    label = f"median of {runs}" if literal else "one run"
    print(f"  --find {mask!r}: {statistics.median(times) * 1000:.0f} ms ({label}), {last_line(hits)}")
    if literal and plocate_db:
        times = [seconds(["plocate", "-d", plocate_db, "-N", literal]) for _ in range(runs)]
        count = hit_count(["plocate", "-d", plocate_db, "-c", literal])
        print(f"    plocate {literal!r}: {statistics.median(times) * 1000:.0f} ms (median of {runs}), {count} paths")
duplicates = os.path.join(work, "library-duplicates.txt")
took = seconds([listwright, "--library", library, "--duplicates"], duplicates)
print(f"  --duplicates: {took:.1f} s, {last_line(duplicates)}")
if not is_postgres:
    size = sum(os.path.getsize(library + suffix) for suffix in ("", "-wal") if os.path.exists(library + suffix))
    print(f"  {size / files:.0f} bytes per entry")
    # Where they go: each table and index, from SQLite's own count of its pages.
    try:
        with sqlite3.connect(f"file:{library}?mode=ro", uri=True) as db:
            parts = db.execute("SELECT name, SUM(pgsize) FROM dbstat GROUP BY name ORDER BY 2 DESC").fetchall()
        print("    " + ", ".join(f"{name} {pages / files:.1f}" for name, pages in parts if pages / files >= 0.05))
    except sqlite3.Error as error:
        print(f"    (no count of pages: {error})")
