#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application in FOLDER: ./run.sh [FOLDER]
# A folder without an installation gets one with the sample products. The default is build/shop.
set -euo pipefail
source=$(realpath "$(dirname "$0")")
folder=$(realpath -m "${1:-$source/build/shop}")
cd "$source"

scripts/install-packages.sh build
if [[ ! -f build/build.ninja ]]; then
    scripts/install-packages.sh --check test && testing=ON || testing=OFF
    cmake --preset release -DBUILD_TESTING=$testing >/dev/null
fi
cmake --build --preset release --target qmbrisk_label qmbrisk_setup

[[ -d $folder && -n $(find -H "$folder" -maxdepth 1 -iname sysinit.ovl) ]] || build/bin/qmbrisk_setup "$folder" --samples
cd "$folder"
exec "$source/build/bin/qmbrisk_label"
