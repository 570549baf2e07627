#!/usr/bin/env bash
# Times listwright --compare of the benchmark tree (about 100,000 files in 5,000 folders)
# against its catalogue, and mtree -f checking the same tree against its manifest
# (mtree -c, default keywords: type, owner, mode, link count, size, time, link target), warm
# caches, alternating runs; prints the median times, peak memories and the median of the
# pairwise ratios compare/mtree. Aim: at most 1.0.
#   bench/compare.sh [RUNS] [FILES FOLDERS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-9}
source "$here/bench/common.sh"
if [ $# -ge 3 ]; then
  name="tree-$2"
  bench_tree "$name" "$2" "$3"
else
  name=tree
  bench_tree tree
fi
tree="$work/$name"
catalogue="$work/compare-$name.json"
manifest="$work/compare-$name.mtree"
"$here/build/listwright" "$tree" -o "$catalogue" --quiet
(cd "$tree" && mtree -c -p . > "$manifest")
PYTHONPATH="$here/bench" python3 - "$runs" "$work" "$here/build/listwright" "$tree" "$catalogue" "$manifest" <<'PY'
import sys
from timing import compare
runs, work, listwright, tree, catalogue, manifest = int(sys.argv[1]), *sys.argv[2:]
cmds = {"compare": [listwright, "--compare", catalogue, "--quiet"],
        "mtree": ["mtree", "-f", manifest, "-p", tree]}
compare("--compare against mtree -f, unchanged tree, warm caches", cmds, runs, work)
PY
