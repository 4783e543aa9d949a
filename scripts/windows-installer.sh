#!/usr/bin/env bash
# Makes the Windows installer build/windows/qmbrisk-VERSION-setup.exe from the windows preset's build, with the
# DLLs that the programs load (found by what each one imports), Qt's plugins and translation, the phonetic
# dictionary and the font. The sample installation travels inside qmbrisk_setup.exe, which the installer runs.
# Needs `cmake --build --preset windows` first. Prints the installer's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(scripts/windows-stack.sh --path)/prefix
build=build/windows
triple=x86_64-w64-mingw32
version=$(sed -n 's/.*programVersion = u"\([^"]*\)"_s.*/\1/p' src/core/main_program.h)
stage=$build/installer/stage
rm -rf "$build/installer"
mkdir -p "$stage"

cp "$build/bin/qmbrisk_label.exe" "$build/bin/qmbrisk_setup.exe" "$stage/"
# qmbrisk_setup draws the sample labels on the offscreen platform, with no display.
plugins=(platforms/qwindows platforms/qoffscreen styles/qmodernwindowsstyle tls/qschannelbackend imageformats/qsvg imageformats/qjpeg
         imageformats/qgif imageformats/qico iconengines/qsvgicon)
for plugin in "${plugins[@]}"; do
    mkdir -p "$stage/$(dirname "$plugin")"
    cp "$prefix/plugins/$plugin.dll" "$stage/$plugin.dll"
done
mkdir -p "$stage/translations"
cp /usr/share/qt6/translations/qtbase_zh_TW.qm "$stage/translations/"
cp /usr/share/m17n/zh-zhuyin.mim "$stage/"
# Qt finds its plugins and translation beside the program, whatever folder it was installed into.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' > "$stage/qt.conf"
# The font of the screens and labels: the programs load it from beside themselves where the system lacks it.
cp /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc "$stage/"

# Each DLL that a staged program or plugin imports and that is not the system's, and what those import in turn.
search=("$prefix/bin" "/usr/$triple/lib" "$(dirname "$($triple-gcc-posix -print-libgcc-file-name)")")
pending=("$stage"/*.exe "$stage"/*/*.dll)
# Windows' own DLLs, as Wine has copies of them, by their names in lower case.
declare -A is_windows_dll=()
for dll in /usr/lib/x86_64-linux-gnu/wine/x86_64-windows/*; do
    name=${dll##*/}
    is_windows_dll[${name,,}]=1
done
missing=()
while ((${#pending[@]})); do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    for name in $($triple-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
        [[ -e $stage/$name ]] && continue
        found=false
        for folder in "${search[@]}"; do
            if [[ -e $folder/$name ]]; then
                cp "$folder/$name" "$stage/"
                pending+=("$stage/$name")
                found=true
                break
            fi
        done
        # What is neither ours nor the stack's must be one of Windows' own: a DLL that Wine has a copy of, or an API set
        # (api-ms-win-*), which the loader resolves.
        $found || [[ ${name,,} == api-ms-win-* || -n ${is_windows_dll[${name,,}]-} ]] ||
            missing+=("$name (imported by ${file#"$stage"/})")
    done
done
((${#missing[@]} == 0)) || { printf 'Not found: %s\n' "${missing[@]}" >&2; exit 1; }
$triple-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll

# What the installer puts in place, and what its uninstaller takes away: those files and no other.
files=$build/installer/files.nsh
removals=$build/installer/removals.nsh
: > "$files"
: > "$removals"
(cd "$stage" && find . -type d | sort) | while read -r folder; do
    folder=${folder#./}
    [[ $folder == . ]] && folder=
    echo "SetOutPath \"\$INSTDIR\\${folder//\//\\}\"" >> "$files"
    find "$stage/$folder" -maxdepth 1 -type f | sort | while read -r file; do
        echo "File \"$(realpath "$file")\"" >> "$files"
        relative=${file#"$stage"/}
        echo "Delete \"\$INSTDIR\\${relative//\//\\}\"" >> "$removals"
    done
done
(cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r folder; do
    folder=${folder#./}
    echo "RMDir \"\$INSTDIR\\${folder//\//\\}\"" >> "$removals"
done
echo 'SetOutPath "$INSTDIR"' >> "$files"

installer=$build/qmbrisk-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 "-DVERSION=$version" "-DOUTFILE=$(realpath -m "$installer")" \
    "-DFILES=$(realpath "$files")" "-DREMOVALS=$(realpath "$removals")" packaging/windows/installer.nsi
echo "$installer"
