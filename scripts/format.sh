#!/usr/bin/env bash
# Formats every C++ file; with --check, only fails when one is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[[ ${1:-} == --check ]] && mode=(--dry-run --Werror)
find src tests bench \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 -n 32 -P "$(nproc)" clang-format "${mode[@]}"
