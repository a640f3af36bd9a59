#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy over the C++ files under the given folders (default
# engine/), using the debug build's compile_commands.json. Fails on any finding.
#
#   tools/run_tidy.sh [FOLDER...]
set -euo pipefail
cd "$(dirname "$0")/.."
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=(engine)
db=build/debug/compile_commands.json
[ -f "$db" ] || { echo "tidy: $db is missing (cmake --preset debug)" >&2; exit 2; }
command -v run-clang-tidy >/dev/null || { echo "tidy: run-clang-tidy is not installed (clang-tidy)" >&2; exit 2; }
regex="^$PWD/($(IFS='|'; echo "${folders[*]}"))/.*\\.cpp\$"
out=$(mktemp)
status=0
run-clang-tidy -quiet -j "$(nproc)" -p build/debug "$regex" >"$out" 2>&1 || status=1
findings=$(grep -c 'warning:\|error:' "$out" || true)
files=$(grep -c "^" <(python3 -c "import json,re,sys; print('\n'.join(e['file'] for e in json.load(open('$db')) if re.match(r'$regex', e['file'])))"))
echo "tidy: $findings findings in $files files under ${folders[*]}"
if [ $status -ne 0 ]; then
  sed 's/\x1b\[[0-9;]*m//g' "$out" | grep -E 'warning:|error:' | sort -u | head -40 | sed 's/^/tidy:   /'
fi
rm -f "$out"
exit $status
