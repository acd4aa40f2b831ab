#!/bin/sh
# The end-to-end benchmark through velk-cli: for every size and for flow and
# heat, a generated project (velk-make-big-model) is read, assembled,
# solved and saved by one velk-cli process, timed as a whole by
# /usr/bin/time. Prints per run the wall time, the peak resident memory, the
# solver line (with AMG's iterations) and velk-cli's phase times.
#   bench/end_to_end.sh [SOLVER [NODES...]]
# SOLVER: amg (default), sparse or auto; NODES default to 1M, 4M and 10M.
# Environment: BUILD (default build), FOLDER for the projects (default /tmp;
# a 10M-node project takes 1.5 GB, its calculated copy as much again).
set -e
cd "$(dirname "$0")/.."
build=${BUILD:-build}
folder=${FOLDER:-/tmp}
solver=${1:-amg}
[ $# -gt 0 ] && shift
sizes=${*:-1000000 4000000 10000000}
for nodes in $sizes; do
  for mode in flow heat; do
    project="$folder/velk-end-to-end-$mode-$nodes.velk"
    solved="$folder/velk-end-to-end-$mode-$nodes-solved.velk"
    times="$folder/velk-end-to-end.time"
    "$build/bench/velk-make-big-model" "$mode" "$nodes" "$project" >/dev/null
    summary=$(/usr/bin/time -f "%e %M" -o "$times" "$build/cli/velk-cli" solve "$project" --solver "$solver" -o "$solved")
    read -r wall peak <"$times"
    echo "$mode $nodes nodes: $wall s wall, $(awk "BEGIN { printf \"%.2f\", $peak / 1048576 }") GB peak"
    echo "$summary" | grep -E '^(solver|time):' | sed 's/^/  /'
    rm -f "$project" "$solved" "$times"
  done
done
