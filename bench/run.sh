#!/usr/bin/env bash
# Times a default text export against find -printf and bfs -printf with the same fields
# (path, size, modified time, mode) over alternating runs, and prints the median times, the
# median of the pairwise ratios and each command's peak memory, for:
#   - the benchmark tree (about 100,000 files in 5,000 folders), warm caches;
#   - the same tree with the caches dropped before every run (needs root; said when not);
#   - one folder of 300,000 files, warm caches;
#   - the export started from the main window against the command line's, same tree.
#   bench/run.sh [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
source "$here/bench/common.sh"
tree="$work/tree"
flat="$work/flat"
bench_tree tree
bench_tree flat 300000 1
echo "tree: $(find "$tree" -type f | wc -l) files in $(find "$tree" -type d | wc -l) folders; flat: $(find "$flat" -type f | wc -l) files" >&2

PYTHONPATH="$here/bench" python3 - "$runs" "$work" "$here/build/listwright" "$here/build/bench/window_export" <<'PY'
import os, shutil, statistics, subprocess, sys
from timing import compare, drop_caches, once
runs, work, listwright, window_export = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
fields = "%p %s %T+ %M\n"

def commands(tree, tag):
    cmds = {
        "listwright": [listwright, tree, "-o", os.path.join(work, f"out-{tag}.txt"), "--quiet"],
        "find": ["find", tree, "-printf", fields],
    }
    if shutil.which("bfs"):
        cmds["bfs"] = ["bfs", tree, "-printf", fields]
    return cmds

def can_drop_caches():
    try:
        drop_caches()
        return True
    except OSError as error:
        return error

tree, flat = os.path.join(work, "tree"), os.path.join(work, "flat")
compare("benchmark tree, warm caches", commands(tree, "tree"), runs, work)
dropping = can_drop_caches()
if dropping is True:
    compare("benchmark tree, caches dropped before every run", commands(tree, "tree"), runs, work, drop=True,
            warm_up=False)
else:
    print(f"== benchmark tree, cold caches: not measured, the caches cannot be dropped here ({dropping}); run as root")
compare("one folder of 300,000 files, warm caches", commands(flat, "flat"), runs, work)

# The window's export runs inside the window's process: its time is the run's own, from
# the save dialog's OK to the end, where the command line's is the whole process.
print("== export from the main window against the command line, benchmark tree, warm caches")
window_file = os.path.join(work, "out-window.txt")
cli = commands(tree, "cli")["listwright"]
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
window_times, cli_times, ratios = [], [], []
for round in range(runs + 1):
    result = subprocess.run([window_export, tree, window_file], env=env, capture_output=True, text=True, check=True)
    window_time = float(result.stdout.split()[-1]) / 1000
    cli_time = once(cli, work)[0]
    if round == 0:
        continue  # warming up
    window_times.append(window_time)
    cli_times.append(cli_time)
    ratios.append(window_time / cli_time)
print(f"window      median {statistics.median(window_times):.3f} s (the export run alone)")
print(f"command     median {statistics.median(cli_times):.3f} s (the whole process)")
print(f"ratio window/command line: median {statistics.median(ratios):.2f} (min {min(ratios):.2f}, max {max(ratios):.2f})")
def without_date(path):
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    return lines[:1] + lines[2:]
same = without_date(window_file) == without_date(os.path.join(work, "out-cli.txt"))
print("the window's export and the command line's are " + ("the same, the date line aside" if same else "DIFFERENT"))
PY
