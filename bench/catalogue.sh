#!/usr/bin/env bash
# Times the JSON catalogue of the benchmark tree (about 100,000 files in 5,000 folders) against
# the default text export of the same tree, warm caches, alternating runs, and prints the
# median times, peak memories and the median of the pairwise ratios json/text. Aim: at most 1.1.
#   bench/catalogue.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-9}
source "$here/bench/common.sh"
tree="$work/tree"
bench_tree tree
PYTHONPATH="$here/bench" python3 - "$runs" "$work" "$here/build/listwright" "$tree" <<'PY'
import os, sys
from timing import compare
runs, work, listwright, tree = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
cmds = {name: [listwright, tree, "-o", os.path.join(work, f"catalogue-bench.{ext}"), "--quiet"]
        for name, ext in (("json", "json"), ("text", "txt"))}
compare("JSON catalogue against the text export, benchmark tree, warm caches", cmds, runs, work)
for name, cmd in cmds.items():
    print(f"{name:11s} {os.path.getsize(cmd[3]) / 2**20:.1f} MiB written")
PY
