#!/usr/bin/env bash
# The monkey over every scene: EVENTS random events in all, shared out among the scenes of
# content/scenes and, for each scene, among runs of different seeds and frame times. Prints the
# figures of each run and fails when any check failed or any run died.
#
#   tools/monkey.sh [EVENTS] [SEED]          (default: 100000 events, seed 1)
#
# Environment: MONKEY_BIN the program (default build/monkey/fabrica, the -O2 sanitizer build,
# else build/fuzz/fabrica, else build/debug/fabrica), MONKEY_JOBS runs at a time (default 2), MONKEY_RUNS runs per
# scene (default 2), MONKEY_SCENES the scene files to run (default every one in content/scenes),
# MONKEY_FRAME_TIMES the frame times the runs take in turn (default 1/60, 0.1, 0.5 and 1/30 s).
# The meshes come from the debug build's content folder.
set -euo pipefail
cd "$(dirname "$0")/.."

events=${1:-100000}
seed=${2:-1}
bin=${MONKEY_BIN:-}
if [ -z "$bin" ]; then
  for bin in build/monkey/fabrica build/fuzz/fabrica build/debug/fabrica; do
    [ -x "$bin" ] && break
  done
fi
[ -x "$bin" ] || { echo "monkey: no program at $bin" >&2; exit 2; }
jobs=${MONKEY_JOBS:-2}
runs=${MONKEY_RUNS:-2}
export FABRICA_CONTENT=${FABRICA_CONTENT:-$PWD/build/debug/content}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan_monkey.txt}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

scenes=()
if [ -n "${MONKEY_SCENES:-}" ]; then
  read -r -a scenes <<<"$MONKEY_SCENES"
else
  for f in content/scenes/*.json; do scenes+=("$f"); done
fi
for f in "${scenes[@]}"; do [ -f "$f" ] || { echo "monkey: no scene file $f" >&2; exit 2; }; done
read -r -a frame_times <<<"${MONKEY_FRAME_TIMES:-0.016667 0.1 0.5 0.033333}"
total_runs=$((${#scenes[@]} * runs))
per_run=$(((events + total_runs - 1) / total_runs))
logs=$(mktemp -d /tmp/fabrica-monkey-XXXXXX)

start() {
  local scene=$1 s=$2 ft=$3 log=$4
  local began=$SECONDS
  set +e
  "$bin" --headless --scene "$scene" --monkey "$per_run" --seed "$s" --frame-time "$ft" >"$log" 2>&1
  echo "exit $? after $((SECONDS - began))s" >>"$log"
}

running=0
n=0
for scene in "${scenes[@]}"; do
  for ((r = 0; r < runs; r++)); do
    s=$((seed + n))
    ft=${frame_times[$((n % ${#frame_times[@]}))]}
    start "$scene" "$s" "$ft" "$logs/run$n.log" &
    echo "$scene $s $ft" >"$logs/run$n.what"
    n=$((n + 1))
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n || true
      running=$((running - 1))
    fi
  done
done
wait || true

status=0
done_events=0
for ((i = 0; i < n; i++)); do
  read -r scene s ft <"$logs/run$i.what"
  last=$(tail -1 "$logs/run$i.log")
  if grep -q "every check held" "$logs/run$i.log" && [[ $last == "exit 0 "* ]]; then
    done_events=$((done_events + per_run))
    echo "monkey: $(basename "$scene") seed $s frame time $ft: $per_run events, every check held (${last#exit 0 })"
  else
    status=1
    echo "monkey: $(basename "$scene") seed $s frame time $ft: FAILED ($last)"
    grep -v '^  ' "$logs/run$i.log" | grep -E "monkey:|ERROR|SUMMARY|runtime error" | head -8 | sed 's/^/monkey:   /'
    echo "monkey:   replay: $bin --headless --scene $scene --monkey $per_run --seed $s --frame-time $ft"
  fi
done
echo "monkey: $done_events of $((per_run * n)) events over ${#scenes[@]} scenes ran with every check holding"
[ $status -eq 0 ] && rm -rf "$logs" || echo "monkey: logs are in $logs"
exit $status
