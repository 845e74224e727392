#!/usr/bin/env bash
# Cross-builds the project's QTest suites for Windows against the cached Qt
# for Windows and runs them under Wine (CMAKE_CROSSCOMPILING_EMULATOR), in a
# private Wine prefix and a private X server. The desktop-session cases need
# a real Linux X session and are not built for Windows.
# Usage: scripts/windows/test-wine.sh [--if-available] [ctest arguments...]
#   (e.g. -R tst_ten)
# Needs Qt and libsodium for Windows in the cache (build-qt.sh,
# build-libsodium.sh); with --if-available a machine without them only gets
# a line saying the suites were skipped. The build and its logs go to
# build-windows/tests/.
set -euo pipefail
source "$(dirname "$0")/common.sh"

# Runs inside the private X session. A window manager, as on a desktop:
# without one Wine waits about two seconds for every window it maps or
# unmaps. The Wine server is made persistent and its own processes (the
# services, the desktop) are started before the suites, with their output
# to /dev/null: started by a suite, they would keep its output pipe open and
# CTest would wait for that suite forever. The suites run one at a time:
# they share the display, and several check which window has the focus.
run_suites_in_session() {
    local build_dir=$1
    shift
    openbox > /dev/null 2>&1 &
    local window_manager=$!
    wineserver -p
    wineboot -i > /dev/null 2>&1 < /dev/null
    local status=0
    (cd "$build_dir" && ctest --output-on-failure --timeout 900 "$@") || status=$?
    wineserver -k || true
    kill "$window_manager" 2> /dev/null || true
    return "$status"
}

# The fonts Wine offers the suites: DejaVu for the text and Symbola for the
# ❌ and ✅ of the messages, where Windows has Segoe UI and Segoe UI Emoji.
# The host's colour emoji font is left out: it has bitmaps and no outlines,
# and Qt's GDI font engine crashes on it under Wine.
write_font_config() {
    local file=$1 folder
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">'
        echo '<fontconfig>'
        for folder in /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/ancient-scripts; do
            [ -d "$folder" ] || fail "$folder is missing (scripts/windows/install-deps.sh installs it)"
            echo "  <dir>$folder</dir>"
        done
        echo "  <cachedir>$(dirname "$file")/font-cache</cachedir>"
        echo '</fontconfig>'
    } > "$file"
}

windows_libraries_cached() {
    [ -f "$KESTRIVA_QT_PREFIX/$KESTRIVA_COMPLETE_STAMP" ] && [ -f "$KESTRIVA_SODIUM_PREFIX/$KESTRIVA_COMPLETE_STAMP" ]
}

main() {
    local if_available=false
    if [ "${1:-}" = --if-available ]; then
        if_available=true
        shift
    fi
    if ! windows_libraries_cached; then
        if "$if_available"; then
            say "Skipped the Windows suites under Wine: no Qt and libsodium for Windows in $KESTRIVA_CACHE" \
                "(scripts/windows/build-qt.sh and build-libsodium.sh build them once, in about half an hour)."
            return 0
        fi
        fail "no Qt and libsodium for Windows in $KESTRIVA_CACHE: run scripts/windows/build-qt.sh and build-libsodium.sh first"
    fi
    # What building and running the suites needs (installs only what is missing).
    "$KESTRIVA_ROOT/scripts/install-deps.sh" --windows

    local build_dir="$KESTRIVA_WINDOWS_OUT/tests"
    local arguments
    mapfile -t arguments < <(cross_configure_arguments; offline_address_arguments)
    mkdir -p "$build_dir"
    local started
    started=$(date +%s)
    say "configuring the Windows test build in $build_dir"
    cmake -S "$KESTRIVA_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
        "${arguments[@]}" -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
        > "$build_dir/../tests.configure.log" 2>&1 \
        || fail "configuring the Windows tests failed (see $build_dir/../tests.configure.log)"
    # Only the test executables: the benchmarks read Linux's /proc.
    local targets
    mapfile -t targets < <(ninja -C "$build_dir" -t targets all | sed -n 's/^\(tst_[A-Za-z0-9_]*\): phony$/\1/p')
    [ ${#targets[@]} -gt 0 ] || fail "no test targets in $build_dir"
    say "building ${#targets[@]} Windows test executables with $(jobs_count) jobs"
    # Goes on past a suite that does not compile for Windows; CTest then
    # reports it as not run.
    if ! cmake --build "$build_dir" --parallel "$(jobs_count)" --target "${targets[@]}" -- -k 0 \
        > "$build_dir/../tests.build.log" 2>&1; then
        say "❌ some suites do not compile for Windows (see $build_dir/../tests.build.log):"
        sed -n 's|^FAILED: .*CMakeFiles/\([^/]*\)\.dir/.*|\1|p' "$build_dir/../tests.build.log" | sort -u
    fi
    say_elapsed "$started" "the Windows test build"

    # The DLLs the test executables load: Qt's, libsodium's, MinGW's runtime.
    local runtime
    runtime=$(dirname "$("$KESTRIVA_MINGW_TRIPLE-g++-posix" -print-file-name=libstdc++-6.dll)")
    # Wine reads WINEPATH as Windows paths; drive Z: is the Linux root.
    local folder dll_path=""
    for folder in "$KESTRIVA_QT_PREFIX/bin" "$KESTRIVA_SODIUM_PREFIX/bin" "$runtime" "/usr/$KESTRIVA_MINGW_TRIPLE/lib"; do
        dll_path+="Z:${folder//\//\\};"
    done
    export WINEPATH="$dll_path"
    export WINEPREFIX="$KESTRIVA_WINDOWS_OUT/tests-wine-prefix"
    export WINEARCH=win64
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    # Qt for Windows has no offscreen platform plugin: the widget tests use
    # the Windows one, on the private X server.
    export KESTRIVA_TEST_PLATFORM=windows
    export FONTCONFIG_FILE="$KESTRIVA_WINDOWS_OUT/tests-fonts.conf"
    write_font_config "$FONTCONFIG_FILE"
    rm -rf "$WINEPREFIX"
    started=$(date +%s)
    say "running the tests under Wine"
    local status=0
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c "$(declare -f run_suites_in_session); run_suites_in_session \"\$@\"" \
        run_suites_in_session "$build_dir" "$@" 2>&1 | tee "$build_dir/../tests.ctest.log" \
        || status=$?
    say_elapsed "$started" "the Windows tests under Wine"
    return "$status"
}

main "$@"; exit $?
