#!/usr/bin/env bash
# Measures the main window during an export of the benchmark tree (100,000 files): the
# longest time without a status-bar repaint, and how soon a Cancel press ends the run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tree=${1:-$here/bench/work/tree}
"$here/scripts/setup.sh"
[ -d "$tree" ] || python3 "$here/bench/make_tree.py" "$tree"
LW_UI_BENCH_TREE="$tree" QT_QPA_PLATFORM=offscreen "$here/build/tests/test_ui" --gtest_filter='WindowCancelLatency.*'
