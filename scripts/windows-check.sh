#!/usr/bin/env bash
# The Windows half of CI: builds the stack (once per recipe, kept outside the checkout), cross-builds the windows
# preset, runs its tests under Wine, makes the installer, installs it silently under Wine and starts the installed
# program on Xvfb. Prints the time of each part.
#   scripts/windows-check.sh          all of it
#   scripts/windows-check.sh tests    the stack, the build and the tests only
set -euo pipefail
only=${1-}
cd "$(dirname "$0")/.."
root=$PWD
export CCACHE_BASEDIR=$root
jobs=${JOBS:-6}
timed() { # timed NAME COMMAND...: also when the command fails
    local started=$SECONDS status=0
    "${@:2}" || status=$?
    echo "windows: $1 took $((SECONDS - started)) s" >&2
    return $status
}

timed stack scripts/windows-stack.sh > /dev/null
timed configure cmake --preset windows -DBUILD_TESTING=ON > /dev/null
timed build cmake --build --preset windows -j"$jobs"
# One Wine prefix for this run, made before the tests start in parallel.
export QM_WINE_PREFIX=$root/build/windows/wine-prefix
scripts/wine-run.sh cmd /c exit 0
timed tests ctest --preset windows --parallel "$jobs"
[[ $only == tests ]] && exit 0

installer=$(scripts/windows-installer.sh | tail -1)
echo "windows: installer $installer, $(du -k "$installer" | cut -f1) KiB"
export QM_WINE_BARE=1  # the installed program brings its own DLLs
timed install scripts/wine-run.sh "$installer" /S
program='C:\Program Files\qmbrisk\qmbrisk_label.exe'
[[ -e $QM_WINE_PREFIX/drive_c/qmbrisk/sysinit.ovl ]] || { echo "The installer made no installation" >&2; exit 1; }
# Started in its installation, the program must still be running after 20 seconds: it has painted its window.
status=0
(cd "$QM_WINE_PREFIX/drive_c/qmbrisk" && timeout 20 xvfb-run -a "$root/scripts/wine-run.sh" "$program") ||
    status=$?
[[ $status == 124 ]] || { echo "The installed program ended at once ($status)" >&2; exit 1; }
echo "windows: the installed program started"
