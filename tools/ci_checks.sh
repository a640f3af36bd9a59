#!/usr/bin/env bash
# The checks CI runs after the test suite, each printing its figures:
#   - the layering: engine/ includes neither atlas/ nor platform/, atlas/ never platform/ or SDL;
#   - formatting: every C++ file as .clang-format lays it out (tools/check_format.sh);
#   - clang-tidy over engine/ (tools/run_tidy.sh);
#   - the fuzz preset built, every libFuzzer harness for FUZZ_SECONDS (default 20) beside the
#     monkey for MONKEY_EVENTS (default 100000) events over every scene;
#   - the ThreadSanitizer preset's build and its tests of the code that starts threads.
# Longer campaigns: fuzz/run.sh SECONDS, tools/monkey.sh EVENTS (see the README). CI_JOBS caps
# the processes (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${CI_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Fuzzers and monkeys side by side: five harnesses and the rest of the cores for the monkey.
fuzz_jobs=$((jobs >= 10 ? 5 : 2))
monkey_jobs=$((jobs - fuzz_jobs > 2 ? jobs - fuzz_jobs : 2))
status=0
step() { echo "== $*"; }

step "layering"
wrong=$( (grep -rnE '#include [<"](atlas|platform)/' engine || true; grep -rnE '#include [<"](platform/|SDL)' atlas || true) )
if [ -n "$wrong" ]; then
  echo "$wrong" | sed 's/^/layering: /'
  status=1
else
  echo "layering: no include crosses the layers the wrong way"
fi

step "format"
tools/check_format.sh || status=1

step "clang-tidy"
tools/run_tidy.sh engine || status=1

step "fuzzers and the monkey"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null
FUZZ_JOBS=$fuzz_jobs fuzz/run.sh "${FUZZ_SECONDS:-20}" &
fuzz_pid=$!
# Frame times of 1/30 s and longer here, to keep CI short: 1/60 s doubles the frames of every
# event, and the long campaigns (tools/monkey.sh with its defaults) run it.
MONKEY_JOBS=$monkey_jobs MONKEY_RUNS=4 MONKEY_FRAME_TIMES="0.033333 0.1 0.5 0.1" \
  tools/monkey.sh "${MONKEY_EVENTS:-100000}" || status=1
wait "$fuzz_pid" || status=1

step "ThreadSanitizer"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" >/dev/null
tsan_log=$(mktemp)
if ctest --preset tsan -j "$jobs" >"$tsan_log" 2>&1; then
  tail -3 "$tsan_log" | grep -E "tests passed" | sed 's/^/tsan: /'
else
  status=1
  grep -E "Failed|WARNING: ThreadSanitizer|SUMMARY" "$tsan_log" | head -20 | sed 's/^/tsan: /'
fi
rm -f "$tsan_log"

exit $status
