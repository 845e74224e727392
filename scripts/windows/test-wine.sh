#!/usr/bin/env bash
# Cross-builds the project's QTest suites for Windows against the cached Qt
# for Windows and runs them under Wine (CMAKE_CROSSCOMPILING_EMULATOR), in a
# private Wine prefix and a private X server. The desktop-session cases need
# a real Linux X session and are not built for Windows.
# Usage: scripts/windows/test-wine.sh [ctest arguments...]   (e.g. -R tst_ten)
# Needs Qt and libsodium for Windows in the cache (build-qt.sh,
# build-libsodium.sh). The build and its logs go to build-windows/tests/.
set -euo pipefail
source "$(dirname "$0")/common.sh"

main() {
    [ -f "$KESTRIVA_QT_PREFIX/$KESTRIVA_COMPLETE_STAMP" ] \
        || fail "no Qt for Windows in $KESTRIVA_QT_PREFIX: run scripts/windows/build-qt.sh first"
    [ -f "$KESTRIVA_SODIUM_PREFIX/$KESTRIVA_COMPLETE_STAMP" ] \
        || fail "no libsodium for Windows in $KESTRIVA_SODIUM_PREFIX: run scripts/windows/build-libsodium.sh first"

    local build_dir="$KESTRIVA_WINDOWS_OUT/tests"
    local offline=http://127.0.0.1:9
    mkdir -p "$build_dir"
    local started
    started=$(date +%s)
    say "configuring the Windows test build in $build_dir"
    cmake -S "$KESTRIVA_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
        "-DCMAKE_TOOLCHAIN_FILE=$KESTRIVA_TOOLCHAIN" \
        "-DKESTRIVA_WINDOWS_PREFIXES=$KESTRIVA_QT_PREFIX;$KESTRIVA_SODIUM_PREFIX" \
        "-DCMAKE_PREFIX_PATH=$KESTRIVA_QT_PREFIX" \
        "-DQT_HOST_PATH=$KESTRIVA_HOST_QT" \
        "-DQT_HOST_PATH_CMAKE_DIR=$KESTRIVA_HOST_QT_CMAKE_DIR" \
        -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
        "-DKESTRIVA_NOTES_URL=$offline/notes?format=txt&cachebuster=%1" \
        "-DKESTRIVA_VERSION_URL=$offline/uc?export=download&id=version" \
        "-DKESTRIVA_DOWNLOAD_URL=$offline/uc?export=download&id=setup" \
        "-DKESTRIVA_SIGNATURE_URL=$offline/uc?export=download&id=signature" \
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
    rm -rf "$WINEPREFIX"
    started=$(date +%s)
    say "running the tests under Wine"
    local status=0
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
        wineboot -i > /dev/null 2>&1 && wineserver -w
        cd "$0" && ctest --output-on-failure --timeout 900 -j "$1" "${@:2}"
        status=$?
        wineserver -k || true
        exit $status' "$build_dir" "$(jobs_count)" "$@" 2>&1 | tee "$build_dir/../tests.ctest.log" \
        || status=$?
    say_elapsed "$started" "the Windows tests under Wine"
    return "$status"
}

main "$@"; exit $?
