#!/usr/bin/env bash
# Runs the libFuzzer harnesses of the fuzz preset over the committed corpora and prints what
# they did: executions, new inputs kept, findings. Fails when any harness found something.
#
#   fuzz/run.sh [SECONDS] [TARGET...]        (default: 30 seconds each, every target)
#
# Environment: FUZZ_JOBS harnesses at a time (default 2), FUZZ_WORK the folder for the growing
# corpora and the findings (default a fresh one under /tmp, kept when something was found).
# A finding is replayed with: build/fuzz/fuzz/TARGET_fuzz FILE
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene_file glb png preferences script)
jobs=${FUZZ_JOBS:-2}
work=${FUZZ_WORK:-$(mktemp -d /tmp/fabrica-fuzz-XXXXXX)}
mkdir -p "$work"

# Each input must finish within a second; scene files and scripts get a larger longest input.
# libFuzzer stops at its first finding. A timeout is replayed alone at once: an input that then
# takes under a second of processor time was only held up by the machine (builds beside the
# campaign), so it is set aside in load-timeouts/ and the campaign goes on for the time left, on
# the corpus it has grown. A slow input stays a finding.
run_one() {
  local t=$1 bin=build/fuzz/fuzz/$1_fuzz
  local corpus=$work/corpus/$t found=$work/findings/$t spared=$work/load-timeouts/$t
  mkdir -p "$corpus" "$found" "$spared"
  local max_len=4096
  case $t in scene_file | glb) max_len=131072 ;; png) max_len=16384 ;; esac
  # The preference target writes and syncs a file per input: in memory where there is room.
  local tmp=/tmp
  [ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm
  local left=$seconds part=0
  : >"$work/$t.log"
  while [ "$left" -gt 0 ]; do
    local began=$SECONDS
    TMPDIR=$tmp "$bin" -max_total_time="$left" -timeout=1 -rss_limit_mb=2048 -max_len="$max_len" \
      -print_final_stats=1 -artifact_prefix="$found/" "$corpus" "fuzz/corpus/$t" >"$work/$t.$part.log" 2>&1 || true
    cat "$work/$t.$part.log" >>"$work/$t.log"
    left=$((left - (SECONDS - began)))
    part=$((part + 1))
    # Only timeouts that finish in time when replayed let the campaign go on.
    local others=$(find "$found" -type f ! -name 'timeout-*' | wc -l)
    local timeouts=$(find "$found" -type f -name 'timeout-*')
    [ "$others" -eq 0 ] && [ -n "$timeouts" ] || break
    local slow=0
    for f in $timeouts; do
      # Processor time, not the clock: on a machine loaded many times over, the clock says
      # little about the input.
      local used
      used=$(TMPDIR=$tmp /usr/bin/time -f '%U %S' "$bin" -timeout=60 -runs=1 "$f" 2>&1 >/dev/null | tail -1 |
        awk '{ print ($1 + $2 < 1) ? "fast" : "slow" }')
      if [ "$used" = fast ]; then mv "$f" "$spared/"; else slow=1; fi
    done
    [ $slow -eq 0 ] || break
  done
}

for t in "${targets[@]}"; do
  [ -x "build/fuzz/fuzz/${t}_fuzz" ] || { echo "fuzz: build/fuzz/fuzz/${t}_fuzz is missing (cmake --preset fuzz && cmake --build --preset fuzz)" >&2; exit 2; }
done

running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
for t in "${targets[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log" | awk '{ s += $1 } END { if (NR) print s }')
  peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$work/$t.log" | sort -n | tail -1)
  kept=$(find "$work/corpus/$t" -type f | wc -l)
  findings=$(find "$work/findings/$t" -type f | wc -l)
  spared=$(find "$work/load-timeouts/$t" -type f | wc -l)
  printf 'fuzz: %-12s %10s executions in %ss, %5s inputs kept, peak %4s MB, %s findings' \
    "$t" "${runs:-?}" "$seconds" "$kept" "${peak:-?}" "$findings"
  [ "$spared" -eq 0 ] && echo || echo " ($spared timeouts under load, each within 1 s alone)"
  if [ "$findings" -gt 0 ] || ! grep -q '^stat::number_of_executed_units' "$work/$t.log"; then
    status=1
    grep -E 'ERROR|SUMMARY|Test unit written' "$work/$t.log" | head -5 | sed 's/^/fuzz:   /'
  fi
done
if [ $status -eq 0 ] && [ -z "${FUZZ_WORK:-}" ]; then
  rm -rf "$work"
else
  echo "fuzz: logs, corpora and findings are in $work"
fi
exit $status
