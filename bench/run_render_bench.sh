#!/usr/bin/env bash
# Runs the render benchmark with the software GL driver offscreen, pinned to two cores
# and unpinned. Usage: bench/run_render_bench.sh [build dir] [RenderBench arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shift || true
bin="$dir/bench/RenderBench"
[ -x "$bin" ] || bin="$dir/RenderBench"
if [ ! -x "$bin" ]; then
  echo "RenderBench not built in $dir" >&2
  exit 1
fi
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
echo "== pinned to cores 0,1 =="
taskset -c 0,1 "$bin" "$@"
# llvmpipe starts one raster thread per CPU of the machine, not of the affinity mask;
# this is what a two-core machine would run.
echo "== pinned to cores 0,1, two raster threads =="
LP_NUM_THREADS=2 taskset -c 0,1 "$bin" "$@"
echo "== unpinned =="
"$bin" "$@"
