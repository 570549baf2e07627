#!/usr/bin/env bash
# Measures the main window during an export and a preview of the benchmark tree (100,000 files): the
# longest time without a status-bar repaint, and how soon a Cancel press ends the run.
#   bench/window_cancel.sh [TREE]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tree=${1:-$here/bench/work/tree}
"$here/scripts/setup.sh" bench
[ -d "$tree" ] || python3 "$here/bench/make_tree.py" "$tree"
QT_QPA_PLATFORM=offscreen "$here/build/bench/window_cancel" "$tree"
