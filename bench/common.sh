# Sourced by the bench scripts once `here` is the repository: installs and builds what
# benchmarking needs (scripts/setup.sh bench builds every target, the bench programs too)
# and offers the benchmark trees, each made once under bench/work/.
"$here/scripts/setup.sh" bench
work="$here/bench/work"
mkdir -p "$work"

# bench_tree NAME [FILES [FOLDERS]]: bench/work/NAME as make_tree.py makes it, made once.
bench_tree() {
  local folder="$work/$1"
  shift
  if [ ! -d "$folder" ]; then
    echo "Building the benchmark tree $folder ($*) ..." >&2
    python3 "$here/bench/make_tree.py" "$folder" "$@"
  fi
}
