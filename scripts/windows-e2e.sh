#!/usr/bin/env bash
# The Windows program as a new shop meets it, under Wine on an X server of its own: the installer, silently into a new
# Wine prefix; the installed program started in its new installation; one barcode label job to a PDF file and one to
# a raw print queue that Wine sees as a Windows printer; then the program left through its own button. Only clicks
# and keys from outside drive it (xdotool), on a 1024 x 728 screen, so every place clicked is fixed.
#   scripts/windows-e2e.sh [--pictures FOLDER] [INSTALLER]
# INSTALLER defaults to the one scripts/windows-installer.sh made. The screenshots and the first label page go to
# FOLDER as windows-*.png (default docs/images). Fails, naming the step, when a window or a job does not come.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
pictures=$root/docs/images
if [[ ${1-} == --pictures ]]; then
    pictures=$(realpath -m "$2")
    shift 2
fi
installer=$(realpath "${1:-$(ls build/windows/qmbrisk-*-setup.exe | tail -1)}")
work=$root/build/windows/e2e
rm -rf "$work"
mkdir -p "$work" "$pictures"
export QM_WINE_PREFIX=$work/prefix QM_WINE_BARE=1
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
started=()
finish() {
    WINEPREFIX=$QM_WINE_PREFIX "$wineserver" -k 2> /dev/null || true
    for pid in "${started[@]}"; do kill "$pid" 2> /dev/null || true; done
}
trap finish EXIT
fail() {
    echo "windows-e2e: $*" >&2
    [[ -n ${DISPLAY-} ]] && import -window root "$work/failed.png" 2> /dev/null && echo "  the screen: $work/failed.png" >&2
    exit 1
}
wait_for() { # wait_for SECONDS COMMAND...: true once COMMAND succeeds
    local deadline=$((SECONDS + $1))
    until "${@:2}"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# A print server of its own. Its one queue has no driver, so a job's bytes reach the backend as they were sent; the
# backend keeps each job in a file.
cups=$work/cups
mkdir -p "$cups/out" "$cups/bin/backend"
chmod 0777 "$cups" "$cups/out" # the server runs its backends as another user
cat > "$cups/bin/backend/keep" << EOF
#!/bin/sh
cat "\$6" > "$cups/out/.job\$1" && mv "$cups/out/.job\$1" "$cups/out/job\$1"
EOF
chmod 0755 "$cups/bin/backend/keep"
ln -s /usr/lib/cups/daemon "$cups/bin/daemon"
printf '<Printer TSC_TTP>\nInfo TSC label printer\nDeviceURI keep:/\nState Idle\nAccepting Yes\n</Printer>\n' \
    > "$cups/printers.conf"
sed "s|@|$cups|g" > "$cups/cups-files.conf" << 'EOF'
ServerRoot @
StateDir @
CacheDir @/cache
RequestRoot @/spool
ServerBin @/bin
AccessLog @/log
ErrorLog @/log
PageLog @/log
Printcap @/printcap
EOF
printf 'Listen %s/cups.socket\nBrowsing No\n<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n' \
    "$cups" > "$cups/cupsd.conf"
/usr/sbin/cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" 2> "$cups/cupsd.err" &
started+=($!)
wait_for 20 test -S "$cups/cups.socket" || fail "the print server did not start: $(cat "$cups/cupsd.err")"
export CUPS_SERVER=$cups/cups.socket

# The screen, with a window manager that places, raises and focuses the windows as a desktop does.
Xvfb -displayfd 3 -screen 0 1024x728x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.err" &
started+=($!)
wait_for 20 grep -q . "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
openbox > /dev/null 2>&1 &
started+=($!)
wait_for 20 xdotool search --class openbox > /dev/null || fail "openbox did not start"

has_keys() { # has_keys PATTERN: whether the window that has the keys has a title that matches
    title=$(xdotool getactivewindow getwindowname 2> /dev/null) || title=
    [[ $title =~ $1 ]] && return 0
    # Under Wine the window under a modal one that closed is not always given the keys back, as a user's click would.
    [[ -z $title ]] && xdotool search --onlyvisible --name "$1" windowactivate > /dev/null 2>&1
    return 1
}
active() { # active PATTERN: waits until the window that has the keys has a title that matches
    local title pattern=$1
    wait_for 60 has_keys "$pattern" ||
        fail "waiting for the window \"$pattern\", the active one is \"${title-}\""
    sleep 1 # painted
}
click() { xdotool mousemove "$1" "$2" click 1; }
shoot() { # shoot NAME: the whole screen as docs/images/windows-NAME.png
    import -window root "$work/$1.png"
    pngquant --force --skip-if-larger --output "$pictures/windows-$1.png" "$work/$1.png" 2> /dev/null ||
        cp "$work/$1.png" "$pictures/windows-$1.png"
}
main_menu='管理系統\(嵐石版\)$'
settings_form='^一般參數設定處理$'
message_box='^訊息視窗$'
barcode_dialog='^商品條碼列印$'
print_list='^商品標籤列印$'

# The label printer's name and program in the general settings: the barcode labels' page.
set_label_printer() { # set_label_printer NAME [PROGRAM_X PROGRAM_Y] [PICTURE]
    click 658 490
    active "$settings_form"
    click 201 90
    [[ -n ${2-} ]] && click "$2" "$3"
    click 763 187
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    [[ -n ${4-} ]] && shoot "$4"
    click 853 28
    active "$message_box"
    xdotool key Return
    active "$main_menu"
}
# Every sample product from the first code to the last, once each.
print_barcode_labels() { # print_barcode_labels [PICTURE]
    click 116 265
    active "$barcode_dialog"
    [[ -n ${1-} ]] && shoot "$1"
    click 473 459
    active "$print_list"
    click 853 694
}

timer=$SECONDS
"$root/scripts/wine-run.sh" cmd /c exit 0
"$root/scripts/wine-run.sh" "$installer" /S || fail "the installer failed ($?)"
shop=$QM_WINE_PREFIX/drive_c/qmbrisk
[[ -e $shop/sysinit.ovl ]] || fail "the installer made no installation"
echo "windows-e2e: installed in $((SECONDS - timer)) s"

timer=$SECONDS
(cd "$shop" && exec "$root/scripts/wine-run.sh" 'C:\Program Files\qmbrisk\qmbrisk_label.exe') > "$work/program.log" 2>&1 &
program=$!
started+=($program)
active "$main_menu"
echo "windows-e2e: the main menu was there after $((SECONDS - timer)) s"
shoot main-menu

# To a PDF file in the installation, in the default program.
set_label_printer labels.pdf
print_barcode_labels barcode-label-dialog
wait_for 60 test -s "$shop/labels.pdf" || fail "no labels.pdf came out"
active "$barcode_dialog"
click 800 459
active "$main_menu"
pages=$(pdfinfo "$shop/labels.pdf" | sed -n 's/^Pages: *//p')
pdftoppm -png -r 300 -f 1 -l 1 -singlefile "$shop/labels.pdf" "$work/label-pdf"
pngquant --force --output "$pictures/windows-label-pdf.png" "$work/label-pdf.png" 2> /dev/null ||
    cp "$work/label-pdf.png" "$pictures/windows-label-pdf.png"
echo "windows-e2e: labels.pdf has $pages pages"

# To the print queue, as a Windows printer, in the TSC printer's own language.
set_label_printer TSC_TTP 157 271 raw-queue-settings
print_barcode_labels
wait_for 60 eval 'compgen -G "$cups/out/job*" > /dev/null' || fail "no job reached the print queue"
active "$barcode_dialog"
click 800 459
active "$main_menu"
job=$(compgen -G "$cups/out/job*" | head -1)
grep -aq '^SIZE ' "$job" && grep -aq '^PRINT ' "$job" || fail "the job in the queue is no TSPL: $(head -c 200 "$job")"
echo "windows-e2e: the queue got $(stat -c %s "$job") bytes of TSPL, $(grep -ac '^PRINT ' "$job") PRINT commands"
# The first label of the job as the printer would print it: its bitmap, each dot drawn as two by two pixels.
python3 - "$job" "$pictures/windows-label-raw.png" << 'EOF'
import re, struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
found = re.search(rb'BITMAP \d+,\d+,(\d+),(\d+),\d+,', data)
width, height = map(int, found.groups())
bits = data[found.end():found.end() + width * height]
rows = b''
for y in range(height):
    row = bytes(255 if bits[y * width + x // 8] >> (7 - x % 8) & 1 else 0 for x in range(width * 8) for _ in (0, 1))
    rows += (b'\0' + row) * 2  # TSPL's 1 is a white dot, as a grey level of 255
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
header = struct.pack('>IIBBBBB', width * 16, height * 2, 8, 0, 0, 0, 0)
open(sys.argv[2], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) +
                              chunk(b'IEND', b''))
EOF

click 936 490 # leave
wait_for 60 eval '! kill -0 $program 2> /dev/null' || fail "the program did not end"
wait "$program" || fail "the program ended with status $?"
echo "windows-e2e: done; the pictures are in $pictures"
