#!/usr/bin/env bash
# Builds what the Windows build links (Qt and the libraries) from Debian's source packages with MinGW-w64, into a
# folder outside the checkout named by a hash of this recipe, and prints that folder. While the recipe is unchanged,
# a finished stack is reused as it stands and a broken-off one goes on where it stopped.
#   scripts/windows-stack.sh          build (or find) the stack, print its folder
#   scripts/windows-stack.sh --path   print the folder only; fails when the stack is not complete
# JOBS (default 6) caps the parallel compiles. Installs the [windows] packages of packages.txt that are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD

recipe=$(sha256sum < scripts/windows-stack.sh | cut -c1-16)
root=${QM_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/qmbrisk-windows}
mkdir -p "$root"
stack=$(realpath -m "$root/$recipe") # Qt builds only in a path without symbolic links
prefix=$stack/prefix # what the Windows programs link and load
host=$stack/host     # Qt's tools for this machine, of the same version as the Windows Qt
if [[ ${1-} == --path ]]; then
    [[ -e $stack/done ]] || { echo "No Windows stack at $stack: run scripts/windows-stack.sh" >&2; exit 1; }
    echo "$stack"
    exit 0
fi
[[ -e $stack/done ]] && { echo "$stack"; exit 0; }
scripts/install-packages.sh windows >&2

jobs=${JOBS:-6}
triple=x86_64-w64-mingw32
toolchain=$stack/toolchain.cmake
sources=$root/sources # unpacked source packages, shared by every recipe
logs=$stack/logs
mkdir -p "$prefix" "$host" "$sources" "$logs" "$stack/build"
# The toolchain file of everything built for Windows against this stack (cmake/windows-toolchain.cmake includes it).
cat > "$toolchain" << EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triple-gcc-posix)
set(CMAKE_CXX_COMPILER $triple-g++-posix)
set(CMAKE_RC_COMPILER $triple-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triple $prefix)
set(CMAKE_PREFIX_PATH $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} $prefix/lib/pkgconfig:/usr/$triple/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
EOF
export CCACHE_BASEDIR=$stack CCACHE_NOHASHDIR=1
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Only the stack's own pkg-config files, and MinGW's: the host's headers must not leak in.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:/usr/$triple/lib/pkgconfig
unset PKG_CONFIG_PATH

# Source packages come through a private list: the machine's own apt lists stay as they are.
apt_dir=$root/apt
apt=(apt-get -q -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
     -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
fetched_lists=false
fetch() { # fetch PACKAGE SUITE: unpacks the source package and prints its folder
    local package=$1 suite=$2 unpacked=$sources/$1-$2
    if [[ ! -e $unpacked/.unpacked ]]; then
        if ! $fetched_lists; then
            mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
            local keys=/usr/share/keyrings/debian-archive-keyring.gpg
            {
                echo "deb-src [signed-by=$keys] http://deb.debian.org/debian bookworm main"
                echo "deb-src [signed-by=$keys] http://deb.debian.org/debian bookworm-updates main"
                echo "deb-src [signed-by=$keys] http://deb.debian.org/debian trixie main"
            } > "$apt_dir/sources.list"
            "${apt[@]}" update > "$logs/apt-update.log" 2>&1
            fetched_lists=true
        fi
        local download=$sources/download
        rm -rf "$unpacked" "$download"
        mkdir -p "$download"
        (cd "$download" && "${apt[@]}" source --download-only "$package/$suite" &&
            dpkg-source --no-check -x ./*.dsc "$unpacked") > "$logs/fetch-$package.log" 2>&1 || return 1
        rm -rf "$download" "$sources"/*.orig*.tar.*
        touch "$unpacked/.unpacked"
    fi
    echo "$unpacked"
}

# Each step runs once; one that was broken off configures its build folder again and goes on where it stopped.
step() { # step NAME FUNCTION: logs to logs/NAME.log
    local name=$1
    [[ -e $stack/build/$name.done ]] && return
    echo "$(date +%T) $name" >&2
    local started=$SECONDS status
    # In a shell of its own, so that the step stops at its first failing command.
    set +e
    (set -e; "$2") > "$logs/$name.log" 2>&1
    status=$?
    set -e
    if ((status != 0)); then
        echo "$name failed; the end of $logs/$name.log:" >&2
        tail -30 "$logs/$name.log" >&2
        exit 1
    fi
    echo "$name $((SECONDS - started)) s" >> "$logs/times.txt"
    touch "$stack/build/$name.done"
}

cross_cmake() { # cross_cmake SOURCE BUILD ARGS...: configures, builds and installs a CMake project for Windows
    local source=$1 build=$2
    shift 2
    cmake -G Ninja -S "$source" -B "$build" "-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DCMAKE_INSTALL_PREFIX=$prefix" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@"
    cmake --build "$build" -j"$jobs"
    cmake --install "$build"
}

qt_module() { # qt_module NAME SOURCE ARGS...: a Qt module other than qtbase, for Windows
    local build=$stack/build/$1 source=$2
    shift 2
    "$prefix/bin/qt-cmake" -G Ninja -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF \
        -DQT_BUILD_TESTS=OFF "${launcher[@]}" "$@"
    cmake --build "$build" -j"$jobs"
    cmake --install "$build"
}

icu() {
    local source
    source=$(fetch icu bookworm)/source
    local native=$stack/build/icu-native cross=$stack/build/icu
    rm -rf "$native" "$cross"
    mkdir -p "$native" "$cross"
    (cd "$native" && "$source/configure" --disable-tests --disable-samples --disable-extras && make -j"$jobs")
    (cd "$cross" && "$source/configure" --host=$triple --with-cross-build="$native" --prefix="$prefix" \
        --disable-tests --disable-samples --disable-extras --disable-static \
        CC=$triple-gcc-posix CXX=$triple-g++-posix && make -j"$jobs" && make install)
}

qtbase_host() {
    local build=$stack/build/qtbase-host
    cmake -G Ninja -S "$(fetch qt6-base trixie)" -B "$build" "-DCMAKE_INSTALL_PREFIX=$host" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF \
        -DFEATURE_xcb=OFF -DFEATURE_xlib=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
        -DFEATURE_glib=OFF -DFEATURE_icu=OFF -DFEATURE_printsupport=OFF -DFEATURE_testlib=ON "${launcher[@]}"
    cmake --build "$build" -j"$jobs"
    cmake --install "$build"
}

qtdeclarative_host() {
    local build=$stack/build/qtdeclarative-host
    cmake -G Ninja -S "$(fetch qt6-declarative trixie)" -B "$build" "-DCMAKE_PREFIX_PATH=$host" "-DCMAKE_INSTALL_PREFIX=$host" \
        -DCMAKE_BUILD_TYPE=Release \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_qml_{debug,profiler,preview,xmllistmodel}=OFF \
        "${launcher[@]}"
    cmake --build "$build" -j"$jobs"
    cmake --install "$build"
}

qtbase() {
    # MinGW's gcc 12 fails on some functions built with stack clash protection or shadow stacks, and the stack
    # protector would need libssp: none of them is on. Accessibility needs UI Automation headers newer than MinGW's.
    cross_cmake "$(fetch qt6-base trixie)" "$stack/build/qtbase" "-DQT_HOST_PATH=$host" \
        "-DQT_HOST_PATH_CMAKE_DIR=$host/lib/cmake" -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_intelcet=OFF -DFEATURE_stack_clash_protection=OFF \
        -DFEATURE_stack_protector=OFF -DFEATURE_accessibility=OFF -DFEATURE_direct2d=ON -DFEATURE_icu=ON "-DICU_ROOT=$prefix" -DFEATURE_system_{zlib,pcre2,harfbuzz,freetype,png,jpeg}=OFF
}

qtdeclarative() {
    qt_module qtdeclarative "$(fetch qt6-declarative trixie)" -DFEATURE_qml_{debug,profiler,preview,xmllistmodel}=OFF
}
qtsvg() { qt_module qtsvg "$(fetch qt6-svg trixie)"; }
qtserialport() { qt_module qtserialport "$(fetch qt6-serialport trixie)"; }

zint() {
    cross_cmake "$(fetch zint bookworm)" "$stack/build/zint" -DZINT_QT=OFF -DZINT_FRONTEND=OFF -DZINT_USE_PNG=OFF \
        -DZINT_USE_QT=OFF -DZINT_STATIC=OFF
}

libxlsxwriter() {
    cross_cmake "$(fetch libxlsxwriter bookworm)" "$stack/build/libxlsxwriter" -DBUILD_SHARED_LIBS=ON \
        -DZLIB_ROOT=/usr/$triple
}

libsodium() {
    local source
    source=$(fetch libsodium bookworm)
    local build=$stack/build/libsodium
    rm -rf "$build"
    cp -a "$source" "$build"
    cd "$build"
    ./autogen.sh -s
    ./configure --host=$triple CC=$triple-gcc-posix --disable-static --prefix="$prefix"
    make -j"$jobs"
    make install
}

libjpeg_turbo() {
    cross_cmake "$(fetch libjpeg-turbo bookworm)" "$stack/build/libjpeg-turbo" -DENABLE_STATIC=OFF -DWITH_SIMD=OFF \
        -DWITH_TURBOJPEG=OFF
}

freetype() {
    cross_cmake "$(fetch freetype bookworm)" "$stack/build/freetype" -DBUILD_SHARED_LIBS=ON \
        -DFT_DISABLE_{BZIP2,PNG,HARFBUZZ,BROTLI}=ON -DFT_REQUIRE_ZLIB=ON
}

qpdf() {
    # Only the library: its programs and their tests want the DLLs copied beside them.
    local build=$stack/build/qpdf
    cmake -G Ninja -S "$(fetch qpdf bookworm)" -B "$build" "-DCMAKE_TOOLCHAIN_FILE=$toolchain" \
        "-DCMAKE_INSTALL_PREFIX=$prefix" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" -DREQUIRE_CRYPTO_NATIVE=ON \
        -DUSE_IMPLICIT_CRYPTO=OFF -DBUILD_STATIC_LIBS=OFF -DBUILD_DOC=OFF "-DCMAKE_CXX_FLAGS=-include cstdint"
    cmake --build "$build" -j"$jobs" --target libqpdf
    # Its install rule copies the compiler's DLLs from a folder that only its programs' build fills: the MinGW
    # runtime comes with the installer instead.
    mkdir -p "$build/qpdf/extra-dlls"
    cmake --install "$build" --component lib
    cmake --install "$build" --component dev
    # Its install rule names only a library of the Unix kind: the DLL and its import library are copied by hand.
    install -m 644 "$build"/libqpdf/qpdf*.dll "$prefix/bin/"
    install -m 644 "$build/libqpdf/libqpdf.a" "$prefix/lib/"
}

curl() {
    cross_cmake "$(fetch curl bookworm)" "$stack/build/curl" -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF \
        -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DCURL_DISABLE_LDAP=ON -DENABLE_UNICODE=ON -DBUILD_CURL_EXE=OFF \
        -DBUILD_TESTING=OFF
}

googletest() { cross_cmake "$(fetch googletest bookworm)" "$stack/build/googletest" -Dgtest_disable_pthreads=OFF; }

zxing() {
    # Bookworm's source is not served; the test fixtures' reading API is the same in trixie's.
    cross_cmake "$(fetch zxing-cpp trixie)" "$stack/build/zxing" -DBUILD_SHARED_LIBS=ON -DZXING_EXAMPLES=OFF \
        -DZXING_BLACKBOX_TESTS=OFF -DZXING_UNIT_TESTS=OFF -DZXING_C_API=OFF -DZXING_WRITERS=OFF
}

poppler() {
    local build=$stack/build/poppler
    cmake -G Ninja -S "$(fetch poppler bookworm)" -B "$build" \
        "-DCMAKE_TOOLCHAIN_FILE=$prefix/lib/cmake/Qt6/qt.toolchain.cmake" "-DCMAKE_INSTALL_PREFIX=$prefix" \
        -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" -DENABLE_QT6=ON -DENABLE_{QT5,GLIB,CPP,UTILS,BOOST,LIBCURL,NSS3,GPGME,LCMS}=OFF \
        -DENABLE_LIBOPENJPEG=unmaintained -DENABLE_DCTDECODER=libjpeg -DENABLE_CMS=none -DBUILD_{GTK,QT5,QT6,CPP}_TESTS=OFF \
        -DBUILD_MANUAL_TESTS=OFF -DENABLE_ZLIB=ON -DWITH_PNG=OFF -DWITH_TIFF=OFF -DWITH_NSS3=OFF -DWITH_Cairo=OFF
    cmake --build "$build" -j"$jobs"
    cmake --install "$build"
}

# The steps, in one function that bash reads whole before it starts: so the script may be edited while it runs.
main() {
    # All sources first, so that one that cannot be had stops the build before it starts.
    for package in qt6-base/trixie qt6-declarative/trixie qt6-svg/trixie qt6-serialport/trixie icu/bookworm \
        zint/bookworm libxlsxwriter/bookworm libsodium/bookworm libjpeg-turbo/bookworm freetype/bookworm qpdf/bookworm \
        curl/bookworm googletest/bookworm zxing-cpp/trixie poppler/bookworm; do
        fetch "${package%/*}" "${package#*/}" > /dev/null || { echo "Cannot fetch $package: see $logs" >&2; exit 1; }
    done
    step icu icu
    step qtbase-host qtbase_host
    step qtbase qtbase
    # What the table engine's tests need comes first, so that they can run while the rest is built.
    step googletest googletest
    step zint zint
    step libxlsxwriter libxlsxwriter
    step libsodium libsodium
    step libjpeg-turbo libjpeg_turbo
    step freetype freetype
    step qpdf qpdf
    step curl curl
    step zxing zxing
    step qtdeclarative-host qtdeclarative_host
    step qtdeclarative qtdeclarative
    step qtsvg qtsvg
    step qtserialport qtserialport
    step poppler poppler
    rm -rf "$stack/build"
    du -sh "$prefix" | cut -f1 > "$stack/size.txt"
    touch "$stack/done"
    echo "$stack"
}

main; exit  # on one line, so that bash has read the exit before main starts
