#!/usr/bin/env bash
# Fails when a source includes a header of a folder that comes after its own in QM_FOLDERS (CMakeLists.txt),
# or when anything outside src/ordering includes one of its headers.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=$(sed -n '/^set(QM_FOLDERS/,/)/p' CMakeLists.txt | tail -n +2 | tr -d ' )')
grep -rn '^#include ".*/' src | awk -F'"' -v list="$folders" '
    function folder(path) { sub("/[^/]*$", "", path); return path }
    function rank(path) { while (!(path in ranks) && path ~ "/") path = folder(path); return ranks[path] }
    BEGIN { count = split(list, names, "\n"); for (i = 1; i <= count; ++i) ranks[names[i]] = i }
    {
        from = folder(substr($1, 5)); to = folder($2)
        if (rank(to) > rank(from) || (to ~ /^ordering/ && from !~ /^ordering/)) { print $0 " runs upward"; failed = 1 }
    }
    END { exit failed }'
