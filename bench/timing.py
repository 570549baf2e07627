"""Times whole commands over alternating runs, as the bench scripts report them: the median
time of each, its peak memory (GNU time's, of the command itself: a child forked from this
script would carry the script's own size in its high-water mark) and the median of the
pairwise time ratios of the first command against each other one."""
import os
import statistics
import subprocess
import time


def drop_caches():
    subprocess.run(["sync"])
    with open("/proc/sys/vm/drop_caches", "w") as f:
        f.write("3\n")


def once(cmd, work, drop=False):
    """Runs cmd with its standard output in a file of `work`, as the listing writes one:
    (seconds, peak KiB). With `drop`, the system's caches are dropped first (root only)."""
    if drop:
        drop_caches()
    report = os.path.join(work, "time.txt")
    out = os.path.join(work, os.path.basename(cmd[0]) + ".out")
    start = time.perf_counter()
    with open(out, "w") as sink:
        subprocess.run(["/usr/bin/time", "-o", report, "-f", "%M"] + cmd, stdout=sink,
                       stderr=subprocess.DEVNULL, check=True)
    elapsed = time.perf_counter() - start
    with open(report) as f:
        peak_kib = int(f.read().split()[-1])
    return elapsed, peak_kib


def compare(title, cmds, runs, work, drop=False, warm_up=True):
    """cmds: name -> argv, the first the one measured against the others."""
    print(f"== {title}")
    if warm_up:
        for cmd in cmds.values():
            once(cmd, work)
    first = next(iter(cmds))
    times = {name: [] for name in cmds}
    peaks = {name: 0 for name in cmds}
    ratios = {name: [] for name in cmds if name != first}
    for _ in range(runs):
        this = {}
        for name, cmd in cmds.items():
            this[name], peak = once(cmd, work, drop)
            times[name].append(this[name])
            peaks[name] = max(peaks[name], peak)
        for name in ratios:
            ratios[name].append(this[first] / this[name])
    for name in cmds:
        print(f"{name:11s} median {statistics.median(times[name]):.3f} s   peak memory {peaks[name] / 1024:.1f} MiB")
    for name, values in ratios.items():
        print(f"ratio {first}/{name}: median {statistics.median(values):.2f} (min {min(values):.2f}, max {max(values):.2f})")
