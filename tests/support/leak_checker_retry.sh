#!/bin/sh
# Runs a test program (its command line is this script's arguments) with its output as it is.
# In the sanitizer build the leak checker stops every thread at exit through a tracer of its
# own; now and then that tracer crashes ("Tracer caught signal 11") after the program's tests
# passed, and the exit status says failed. Such a run says nothing of the program, so it runs
# once more; any other failure counts at once. tests/support/run_program.hpp does the same for
# the program runs inside the tests.
log=$(mktemp) || exec "$@"
"$@" > "$log" 2>&1
status=$?
if [ "$status" -ne 0 ] && grep -q "Tracer caught signal" "$log" &&
   grep -q "LeakSanitizer has encountered a fatal error" "$log"; then
  cat "$log"
  echo "leak_checker_retry: the leak checker's tracer crashed at exit; running once more"
  "$@" > "$log" 2>&1
  status=$?
fi
cat "$log"
rm -f "$log"
exit "$status"
