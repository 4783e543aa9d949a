#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the sources of src/ and bench/, or of the files and folders given, and fails
# on any finding. It reads the compile commands of the release build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

[[ -f build/compile_commands.json ]] || cmake --preset release -DBUILD_TESTING=ON >/dev/null
(($#)) || set -- src bench
# The Windows halves of the platform's file pairs are not in the Linux build's compile commands.
mapfile -t files < <(find "$@" -name '*.cpp' ! -name '*_windows.cpp' | sort)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy-16 -quiet -p build -j "$(nproc)" "${files[@]}" >"$log" 2>&1 || true
if grep -q ': \(warning\|error\):' "$log"; then
    grep -A3 ': \(warning\|error\):' "$log"
    exit 1
fi
echo "clang-tidy: ${#files[@]} files, clean"
