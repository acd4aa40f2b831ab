#!/bin/sh
# The end-to-end benchmark through velk-cli: for every size and for flow and
# heat, a generated project (velk-make-big-model) is read, assembled,
# solved and saved by velk-cli, timed as a whole. Prints per run the wall
# time, the peak resident memory, the solver line (with AMG's iterations)
# and velk-cli's phase times.
#   bench/end_to_end.sh [SOLVER [NODES...]]
# SOLVER: amg (default), sparse or auto; NODES default to 1M, 4M and 10M.
# Environment: BUILD (default build); FOLDER for the projects (default /tmp;
# a 10M-node project takes 1.5 GB, its calculated copy as much again);
# PROCESSES=P runs velk-cli under mpirun -n P, and the peak is then the
# largest sum of the processes' resident memory, sampled every 0.2 s.
set -e
cd "$(dirname "$0")/.."
build=${BUILD:-build}
folder=${FOLDER:-/tmp}
processes=${PROCESSES:-1}
solver=${1:-amg}
[ $# -gt 0 ] && shift
sizes=${*:-1000000 4000000 10000000}

# The summed resident memory (KB) of a process and all its descendants.
tree_rss() {
  ps -eo pid=,ppid=,rss= | awk -v root="$1" '
    { parent[$1] = $2; rss[$1] = $3 }
    END {
      for (p in rss) {
        for (q = p; q != "" && q != 0 && q != root; q = parent[q]) {}
        if (q == root) sum += rss[p]
      }
      print sum + 0
    }'
}

for nodes in $sizes; do
  for mode in flow heat; do
    project="$folder/velk-end-to-end-$mode-$nodes.velk"
    solved="$folder/velk-end-to-end-$mode-$nodes-solved.velk"
    out="$folder/velk-end-to-end.out"
    times="$folder/velk-end-to-end.time"
    "$build/bench/velk-make-big-model" "$mode" "$nodes" "$project" >/dev/null
    if [ "$processes" -gt 1 ]; then
      start=$(date +%s.%N)
      mpirun -n "$processes" "$build/cli/velk-cli" solve "$project" --solver "$solver" -o "$solved" >"$out" &
      pid=$!
      peak=0
      while kill -0 "$pid" 2>/dev/null; do
        now=$(tree_rss "$pid")
        [ "$now" -gt "$peak" ] && peak=$now
        sleep 0.2
      done
      wait "$pid"
      wall=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.2f", e - s }')
      label="$processes processes"
    else
      /usr/bin/time -f "%e %M" -o "$times" "$build/cli/velk-cli" solve "$project" --solver "$solver" -o "$solved" >"$out"
      read -r wall peak <"$times"
      label="1 process"
    fi
    echo "$mode $nodes nodes, $label: $wall s wall, $(awk "BEGIN { printf \"%.2f\", $peak / 1048576 }") GB peak"
    grep -E '^(solver|time):' "$out" | sed 's/^/  /'
    rm -f "$project" "$solved" "$out" "$times"
  done
done
