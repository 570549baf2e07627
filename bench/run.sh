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
"$here/scripts/setup.sh" bench
cmake --build "$here/build" --target window_export >&2
work="$here/bench/work"
tree="$work/tree"
flat="$work/flat"
if [ ! -d "$tree" ]; then
  echo "Building the benchmark tree in $tree ..." >&2
  python3 "$here/bench/make_tree.py" "$tree"
fi
if [ ! -d "$flat" ]; then
  echo "Building a folder of 300,000 files in $flat ..." >&2
  python3 "$here/bench/make_tree.py" "$flat" 300000 1
fi
echo "tree: $(find "$tree" -type f | wc -l) files in $(find "$tree" -type d | wc -l) folders; flat: $(find "$flat" -type f | wc -l) files" >&2

python3 - "$runs" "$work" "$here/build/listwright" "$here/build/bench/window_export" <<'PY'
import os, shutil, statistics, subprocess, sys, time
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

def once(cmd, drop=False):
    # GNU time reports the peak memory of the command itself; a child forked from this
    # script would carry the script's own size in its high-water mark.
    if drop:
        subprocess.run(["sync"])
        with open("/proc/sys/vm/drop_caches", "w") as f:
            f.write("3\n")
    report = os.path.join(work, "time.txt")
    out = os.path.join(work, os.path.basename(cmd[0]) + ".out")
    start = time.perf_counter()
    with open(out, "w") as sink:
        subprocess.run(["/usr/bin/time", "-o", report, "-f", "%M"] + cmd, stdout=sink, stderr=subprocess.DEVNULL, check=True)
    elapsed = time.perf_counter() - start
    with open(report) as f:
        peak_kib = int(f.read().split()[-1])
    return elapsed, peak_kib, out

def compare(title, cmds, drop=False, warm_up=True):
    print(f"== {title}")
    if warm_up:
        for cmd in cmds.values():
            once(cmd)
    times = {name: [] for name in cmds}
    peaks = {name: 0 for name in cmds}
    ratios = {name: [] for name in cmds if name != "listwright"}
    for _ in range(runs):
        this = {}
        for name, cmd in cmds.items():
            t, rss, _ = once(cmd, drop)
            this[name] = t
            times[name].append(t)
            peaks[name] = max(peaks[name], rss)
        for name in ratios:
            ratios[name].append(this["listwright"] / this[name])
    for name in cmds:
        print(f"{name:11s} median {statistics.median(times[name]):.3f} s   peak memory {peaks[name] / 1024:.1f} MiB")
    for name, values in ratios.items():
        print(f"ratio listwright/{name}: median {statistics.median(values):.2f} (min {min(values):.2f}, max {max(values):.2f})")

def can_drop_caches():
    try:
        with open("/proc/sys/vm/drop_caches", "w") as f:
            f.write("3\n")
        return True
    except OSError as error:
        return error

tree, flat = os.path.join(work, "tree"), os.path.join(work, "flat")
compare("benchmark tree, warm caches", commands(tree, "tree"))
dropping = can_drop_caches()
if dropping is True:
    compare("benchmark tree, caches dropped before every run", commands(tree, "tree"), drop=True, warm_up=False)
else:
    print(f"== benchmark tree, cold caches: not measured, the caches cannot be dropped here ({dropping}); run as root")
compare("one folder of 300,000 files, warm caches", commands(flat, "flat"))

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
    cli_time = once(cli)[0]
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
