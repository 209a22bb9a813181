#!/usr/bin/env bash
# Whole-program start-up: exec to first paint of the main window, under Xvfb
# (build/bench/program_bench measures this and more, with a window manager).
# Usage: bench/startup.sh [runs] [file...]   (build first: scripts/test or scripts/run)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BIN=${QUORLIX_BIN:-$ROOT/build/bin/quorlix}
RUNS=${1:-10}
shift || true
DISPLAY_NUM=:$((700 + RANDOM % 200))
Xvfb "$DISPLAY_NUM" -screen 0 1920x1080x24 -nolisten tcp &
XVFB=$!
trap 'kill $XVFB 2>/dev/null' EXIT
while [[ ! -S /tmp/.X11-unix/X${DISPLAY_NUM#:} ]]; do sleep 0.05; done
WORK=$(mktemp -d)
for ((i = 0; i < RUNS; i++)); do
  log=$WORK/run$i.log
  start=$(date +%s.%N)
  DISPLAY=$DISPLAY_NUM QT_QPA_PLATFORM=xcb QUORLIX_PERF_TRACE=$log QUORLIX_SETTINGS=$WORK/s.Ini \
    "$BIN" "$@" 2>/dev/null &
  pid=$!
  until grep -q '^paint window' "$log" 2>/dev/null; do sleep 0.01; done
  kill "$pid"; wait "$pid" 2>/dev/null || true
  painted=$(sed -n 's/^paint window .*wall=\([0-9.]*\).*/\1/p' "$log")
  awk -v a="$start" -v b="$painted" 'BEGIN { printf "%.1f ms\n", (b - a) * 1000 }'
done | sort -n | awk '{ v[NR] = $1 } END { printf "runs %d  min %.1f ms  median %.1f ms  max %.1f ms\n", NR, v[1], v[int((NR + 1) / 2)], v[NR] }'
rm -rf "$WORK"
