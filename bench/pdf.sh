#!/usr/bin/env bash
# Times the printed listing as a PDF (--pdf) against the text export of the same tree over
# alternating runs; prints the median times, their ratio, both peak memories, and the PDF's
# peak memory for a tree a fifth the size, to show that it does not grow with the pages.
#   bench/pdf.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
source "$here/bench/common.sh"
bench_tree tree
bench_tree tree-small 20000 1000

PYTHONPATH="$here/bench" python3 - "$runs" "$work" "$here/build/listwright" <<'PY'
import os, subprocess, sys
from timing import compare, once
runs, work, binary = int(sys.argv[1]), sys.argv[2], sys.argv[3]

def commands(tree):
    return {
        "pdf": [binary, os.path.join(work, tree), "--pdf", os.path.join(work, "out.pdf"), "--quiet"],
        "text": [binary, os.path.join(work, tree), "-o", os.path.join(work, "out.txt"), "--quiet"],
    }

compare("the printed listing as a PDF against the text export, benchmark tree, warm caches",
        commands("tree"), runs, work)
pages = subprocess.run(["pdfinfo", os.path.join(work, "out.pdf")], capture_output=True, text=True).stdout
pages = next((line.split()[-1] for line in pages.splitlines() if line.startswith("Pages:")), "?")
print(f"{pages} pages")
_, small_peak = once(commands("tree-small")["pdf"], work)
print(f"pdf of a fifth of the tree: peak memory {small_peak / 1024:.1f} MiB")
PY
