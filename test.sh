#!/usr/bin/env bash
# Installs what is missing, builds and runs the tests: ./test.sh [release|debug] [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-release}

scripts/install-packages.sh build test
cmake --preset "$preset" -DBUILD_TESTING=ON >/dev/null
cmake --build --preset "$preset"
scripts/with-postgres.sh ctest --preset "$preset" --parallel "$(nproc)" "${@:2}"
