#!/usr/bin/env bash
# Installs the missing packages of the named sections of packages.txt: install-packages.sh build test
# With --check first, it installs nothing and fails when one is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

only_check=false
[[ ${1-} == --check ]] && only_check=true && shift

missing=()
for section in "$@"; do
    for package in $(awk -v wanted="[$section]" '/^\[/ { on = $0 == wanted; next } on && /^[a-z]/' packages.txt); do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
done
((${#missing[@]})) || exit 0
$only_check && exit 1

echo "Installing ${missing[*]}"
as_root=(env DEBIAN_FRONTEND=noninteractive)
((EUID == 0)) || as_root=(sudo "${as_root[@]}")
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
