#!/usr/bin/env bash
# Runs a Windows program of the Windows build under Wine, with the stack's DLLs and MinGW's on its path:
#   scripts/wine-run.sh build/windows/bin/xbase_tests.exe --gtest_filter=...
# The Wine prefix lives beside the stack (QM_WINE_PREFIX to choose another); it is made on first use.
# QM_WINE_BARE=1 leaves the stack's DLLs off the path, for a program that must bring its own (the installed one).
set -euo pipefail
stack=${QM_WINDOWS_STACK:-$("$(dirname "$0")/windows-stack.sh" --path)}
export WINEPREFIX=${QM_WINE_PREFIX:-$stack/../wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
triple=x86_64-w64-mingw32
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
[[ ${QM_WINE_BARE-} == 1 ]] || export WINEPATH="$(windows_path "$stack/prefix/bin");$(windows_path /usr/$triple/lib);$(windows_path "$(dirname "$(x86_64-w64-mingw32-gcc-posix -print-libgcc-file-name)")")"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
if [[ ! -e $WINEPREFIX/system.reg ]]; then
    mkdir -p "$WINEPREFIX"
    # Only one of several tests started at once makes the prefix.
    exec 9> "$WINEPREFIX.lock"
    flock 9
    [[ -e $WINEPREFIX/system.reg ]] || { "$wine" wineboot --init > /dev/null 2>&1; "$(dirname "$(readlink -f "$wine")")/wineserver" -w; }
    exec 9>&-
fi
exec "$wine" "$@"
