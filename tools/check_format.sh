#!/usr/bin/env bash
# Formatting against .clang-format, over every C++ file git knows.
#
#   tools/check_format.sh            fails (exit 1) when clang-format would change a file
#   tools/check_format.sh --report   says how many changes in how many files, never fails
#   tools/check_format.sh --apply    formats every file in place
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-check}
command -v clang-format >/dev/null || { echo "format: clang-format is not installed" >&2; exit 2; }
# Files with JavaScript inside (Emscripten's EM_JS and EM_ASM) are left as written: clang-format
# would lay the JavaScript out as C++ and break it (it splits "===").
mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h' '*.cc' | xargs grep -L -e 'EM_JS(' -e 'EM_ASM')
if [ "$mode" = "--apply" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format -i
  exit 0
fi
# One clang-format per file, so that the lines of parallel runs never interleave.
out=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -I{} sh -c 'echo "$1 $(clang-format --dry-run "$1" 2>&1 | grep -c "warning:")"' _ {})
changes=$(echo "$out" | awk '{ s += $2 } END { print s + 0 }')
changed=$(echo "$out" | awk '$2 > 0' | wc -l)
echo "format: $changes changes in $changed of ${#files[@]} files"
if [ "$mode" = "--report" ]; then exit 0; fi
[ "$changes" -eq 0 ] || { echo "$out" | awk '$2 > 0 { print "format:   " $1 " (" $2 ")" }' | head -40; exit 1; }
