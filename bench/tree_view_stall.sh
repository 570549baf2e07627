#!/usr/bin/env bash
# Measures the print tree window on one folder of 100,000 files: the longest time the
# window's event loop waits while the folder is read, sorted, filtered and scrolled.
#   bench/tree_view_stall.sh [FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$here/bench/work/flat}
"$here/scripts/setup.sh" bench
if [ ! -d "$folder" ]; then
  python3 - "$folder" <<'PY'
import os, sys
root = sys.argv[1]
os.makedirs(root)
exts = [".txt", ".jpg", ".mp3", ".pdf", "", ".c"]
for i in range(100_000):
    with open(os.path.join(root, f"file-{i:06d}{exts[i % len(exts)]}"), "wb") as f:
        f.write(b"x" * (i % 5000))
PY
fi
QT_QPA_PLATFORM=offscreen "$here/build/bench/tree_view_stall" "$folder"
