#!/usr/bin/env bash
# Cross-builds a minimal Qt for Windows from Debian's qt6-base source with the
# posix-threads MinGW-w64 and installs it into the cache folder
# ($KESTRIVA_QT_PREFIX). Does nothing when that folder already holds a complete
# build. Takes one and a half to two hours on two cores.
#
# Only what the program needs is built: Core, Gui, Widgets, Network (TLS
# through Windows' own Schannel), Test, the Windows platform plugin and the
# JPEG image plugin with Qt's bundled libjpeg (the element drawings are JPEG).
set -euo pipefail
source "$(dirname "$0")/common.sh"

# Qt 6.4.2 leaves the "dynamicgl" feature on when OpenGL is off, and the
# Windows platform plugin then reaches for OpenGL classes that do not exist
# in such a build. The check is made to ask for OpenGL as well (idempotent).
patch_qt_source() {
    local file="$1/src/plugins/platforms/windows/qwindowswindow.cpp"
    grep -q 'QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)' "$file" && return 0
    sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' "$file"
    grep -q 'QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)' "$file" || fail "cannot patch $file"
}

# The whole work is one function, read by bash before it runs, so editing
# this file during the long build cannot disturb it.
main() {
prefix="$KESTRIVA_QT_PREFIX"
if [ -f "$prefix/$KESTRIVA_COMPLETE_STAMP" ]; then
    say "Qt for Windows is already built in $prefix"
    return 0
fi

started=$(date +%s)
mkdir -p "$KESTRIVA_CACHE"
build_dir="$KESTRIVA_CACHE/build/qt6-base"
# A build that stopped half-way (a failure, a reboot) goes on where it was,
# with the source it started from.
source_dir=$(sed -n 's/^QtBase_SOURCE_DIR:STATIC=//p' "$build_dir/CMakeCache.txt" 2>/dev/null || true)
if [ -n "$source_dir" ] && [ -d "$source_dir" ]; then
    say "resuming the Qt build in $build_dir"
else
    source_dir=$(fetch_debian_source qt6-base)
    rm -rf "$build_dir"
fi
say "Qt source: $source_dir"
patch_qt_source "$source_dir"
rm -rf "$prefix"
mkdir -p "$build_dir"

say "configuring Qt"
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$KESTRIVA_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH="$KESTRIVA_HOST_QT" \
    -DQT_HOST_PATH_CMAKE_DIR="$KESTRIVA_HOST_QT_CMAKE_DIR" \
    -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF \
    -DQT_BUILD_TESTS=OFF \
    -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_gui=ON \
    -DFEATURE_widgets=ON \
    -DFEATURE_network=ON \
    -DFEATURE_testlib=ON \
    -DFEATURE_schannel=ON \
    -DFEATURE_openssl=OFF \
    -DFEATURE_direct2d=ON \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_jpeg=ON \
    -DFEATURE_system_jpeg=OFF \
    -DFEATURE_png=ON \
    -DFEATURE_system_png=OFF \
    -DFEATURE_system_zlib=OFF \
    -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_system_freetype=OFF \
    -DFEATURE_freetype=OFF \
    -DFEATURE_fontconfig=OFF \
    -DFEATURE_zstd=OFF \
    -DFEATURE_brotli=OFF \
    -DFEATURE_icu=OFF \
    -DFEATURE_glib=OFF \
    -DFEATURE_dbus=OFF \
    -DFEATURE_sql=OFF \
    -DFEATURE_xml=OFF \
    -DFEATURE_concurrent=OFF \
    -DFEATURE_printsupport=OFF \
    -DFEATURE_opengl=OFF \
    -DFEATURE_vulkan=OFF \
    -DFEATURE_gif=OFF \
    -DFEATURE_ico=ON \
    -DFEATURE_androiddeployqt=OFF \
    -DFEATURE_windeployqt=OFF \
    -DFEATURE_macdeployqt=OFF \
    -DFEATURE_qmake=OFF \
    -DFEATURE_pkg_config=OFF \
    -DFEATURE_sse4_1=ON \
    2>&1 | tee "$build_dir/configure.log" \
    || fail "Qt configure failed (see $build_dir/configure.log)"
grep -q -- '-- Generating done' "$build_dir/configure.log" \
    || fail "Qt configure did not finish (see $build_dir/configure.log)"

say "building Qt with $(jobs_count) jobs"
cmake --build "$build_dir" --parallel "$(jobs_count)" || fail "Qt build failed"
say "installing Qt into $prefix"
cmake --install "$build_dir" || fail "Qt install failed"

for needed in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Network.dll bin/Qt6Test.dll \
    plugins/platforms/qwindows.dll plugins/tls/qschannelbackend.dll plugins/imageformats/qjpeg.dll \
    lib/cmake/Qt6/Qt6Config.cmake; do
    [ -f "$prefix/$needed" ] || fail "Qt for Windows lacks $needed"
done
basename "$source_dir" > "$prefix/$KESTRIVA_COMPLETE_STAMP"
rm -rf "$build_dir"
say "Qt for Windows is ready in $prefix"
say_elapsed "$started" "Qt for Windows"
}

main "$@"; exit $?
