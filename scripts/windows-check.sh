#!/usr/bin/env bash
# The Windows half of CI: builds the stack (once per recipe, kept outside the checkout), cross-builds the windows
# preset, runs its tests under Wine, makes the installer, installs it silently into a new Wine prefix, starts the
# installed program on Xvfb and uninstalls it again, then runs scripts/windows-e2e.sh. Prints the time of each part.
#   scripts/windows-check.sh          all of it
#   scripts/windows-check.sh tests    the stack, the build and the tests only
#   scripts/windows-check.sh install  the stack, the build and the installer, without the tests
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

scripts/install-packages.sh windows
timed stack scripts/windows-stack.sh > /dev/null
testing=ON tests_status=0
[[ $only == install ]] && testing=OFF
timed configure cmake --preset windows -DBUILD_TESTING=$testing > /dev/null
timed build cmake --build --preset windows -j"$jobs"
if [[ $only != install ]]; then
    # One Wine prefix for this run, made before the tests start in parallel.
    export QM_WINE_PREFIX=$root/build/windows/wine-prefix
    scripts/wine-run.sh cmd /c exit 0
    # The tests' scales and pole displays: pairs of COM ports joined back to back, for as long as the tests run.
    coproc serial_pairs { exec scripts/serial-pairs.py "$QM_WINE_PREFIX" 16; }
    pairs=$serial_pairs_PID  # bash forgets the coproc's variables once it ends
    trap 'kill "$pairs" 2> /dev/null || true' EXIT
    read -r _ <&"${serial_pairs[0]}"
    # A failing test fails the run, but only after the installer's part has run too. The tests listed in
    # tests/windows-known-failures.txt are known to fail under Wine, each for the cause written there: they run apart
    # and are counted without failing the run, and one that passes is named, to be taken off the list.
    mapfile -t known < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' tests/windows-known-failures.txt)
    pattern=$(printf '^%s$|' "${known[@]//./\\.}")
    pattern=${pattern%|}
    timed tests ctest --preset windows --parallel "$jobs" ${known[0]+-E "$pattern"} || tests_status=$?
    if ((${#known[@]})); then
        ctest --preset windows --parallel "$jobs" -R "$pattern" > "$root/build/windows/known-failures.log" 2>&1 || true
        still=$(grep -c '\*\*\*Failed\|\*\*\*Timeout\|\*\*\*Exception\|Not Run' "$root/build/windows/known-failures.log" || true)
        echo "windows: $still of ${#known[@]} known failures still fail (build/windows/known-failures.log)" >&2
        grep -o 'Test *#[0-9]*: [^ ]* \.*  *Passed' "$root/build/windows/known-failures.log" |
            sed 's/^.*: \([^ ]*\) .*/windows: passes now, take it off the list: \1/' >&2 || true
    fi
    # The Wine server may have taken one of the lines for its terminal: it goes first, so that it sees no hang-up.
    WINEPREFIX=$QM_WINE_PREFIX "$(dirname "$(readlink -f "$(command -v wine64 || echo /usr/lib/wine/wine64)")")/wineserver" -w
    kill "$pairs"
    wait "$pairs" || true
    [[ $only == tests ]] && exit $tests_status
fi

timed installer scripts/windows-installer.sh > "$root/build/windows/installer.log"
installer=$(tail -1 "$root/build/windows/installer.log")
echo "windows: installer $installer, $(du -k "$installer" | cut -f1) KiB"
# The installer in a Wine prefix of its own, as on a PC that never had the program, and the installed program with
# only the DLLs that it brings.
export QM_WINE_PREFIX=$root/build/windows/install-prefix QM_WINE_BARE=1
rm -rf "$QM_WINE_PREFIX"
scripts/wine-run.sh cmd /c exit 0
timed install scripts/wine-run.sh "$installer" /S
drive=$QM_WINE_PREFIX/drive_c
[[ -e $drive/qmbrisk/sysinit.ovl && -e $drive/qmbrisk/data/GOODS.DBF ]] || {
    echo "The installer made no installation" >&2
    exit 1
}
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/條碼管理系統/條碼管理系統.lnk"
[[ -e $menu ]] || { echo "The installer made no start-menu entry" >&2; exit 1; }
# Started in its installation, the program must still be running after 20 seconds: it has painted its window.
program='C:\Program Files\qmbrisk\qmbrisk_label.exe'
status=0
started=$SECONDS
(cd "$drive/qmbrisk" && timeout 20 xvfb-run -a "$root/scripts/wine-run.sh" "$program") || status=$?
[[ $status == 124 ]] || { echo "The installed program ended at once ($status)" >&2; exit 1; }
echo "windows: the installed program started and ran for $((SECONDS - started)) s"
# The uninstaller takes the program away and leaves the shop's installation as it was.
before=$(cd "$drive/qmbrisk" && find . -type f -exec sha256sum {} + | sort)
timed uninstall scripts/wine-run.sh "$drive/Program Files/qmbrisk/uninstall.exe" /S
WINEPREFIX=$QM_WINE_PREFIX "$(dirname "$(readlink -f "$(command -v wine64 || echo /usr/lib/wine/wine64)")")/wineserver" -w
[[ ! -e "$drive/Program Files/qmbrisk/qmbrisk_label.exe" && ! -e $menu ]] || {
    echo "The uninstaller left the program" >&2
    exit 1
}
[[ $(cd "$drive/qmbrisk" && find . -type f -exec sha256sum {} + | sort) == "$before" ]] || {
    echo "The uninstaller changed the installation" >&2
    exit 1
}
echo "windows: installed, started and uninstalled; the installation stayed"
# A new shop's first labels, to a PDF file and to a print queue, driven by clicks.
timed end-to-end scripts/windows-e2e.sh --pictures build/windows/e2e-pictures "$installer"
((tests_status == 0)) || echo "windows: the tests under Wine failed" >&2
exit $tests_status
