#!/usr/bin/env bash
# The Windows release: Setup.zip (Setup.exe at its top level) and its
# signature, in build-windows/ (or $KESTRIVA_WINDOWS_OUT).
#
# Usage: scripts/windows/build-release.sh [extra cmake arguments...]
#   The extra arguments go to the program's configuration: the update
#   addresses, the public key and the notes address of the release (see the
#   README's "Release signing").
# Environment:
#   KESTRIVA_RELEASE_KEY  the secret key file; without it Setup.zip is made
#                         but not signed.
#   KESTRIVA_RELEASE_TOOL a kestriva-release already built for this machine;
#                         without it one is built in build-windows/release-tool.
#   KESTRIVA_JOBS         parallel compile jobs (2).
#
# The first run cross-builds Qt and libsodium into the cache folder (hours);
# later runs find them there and take minutes.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build_program() {
    local build_dir=$1
    shift
    local arguments
    mapfile -t arguments < <(cross_configure_arguments)
    say "configuring kestriva.exe in $build_dir"
    cmake -S "$KESTRIVA_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF "${arguments[@]}" "$@" > "$build_dir.configure.log" 2>&1 \
        || fail "configuring the Windows build failed (see $build_dir.configure.log)"
    say "building kestriva.exe"
    cmake --build "$build_dir" --target kestriva --parallel "$(jobs_count)" || fail "building kestriva.exe failed"
}

# The release tool runs on this machine: a Linux build of its own.
build_release_tool() {
    local build_dir=$1
    say "building kestriva-release for this machine"
    cmake -S "$KESTRIVA_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        > "$build_dir.configure.log" 2>&1 || fail "configuring the release tool failed"
    cmake --build "$build_dir" --target kestriva-release --parallel "$(jobs_count)" > /dev/null \
        || fail "building the release tool failed"
}

# Prints the value a configured build holds for a cache variable.
cache_value() {
    local build_dir=$1 name=$2
    sed -n "s/^$name:[A-Z]*=//p" "$build_dir/CMakeCache.txt"
}

program_version() {
    sed -n 's/^project(KESTRIVA VERSION \([0-9.]*\).*/\1/p' "$KESTRIVA_ROOT/CMakeLists.txt"
}

make_archive() {
    local setup=$1 archive=$2
    rm -f "$archive"
    (cd "$(dirname "$setup")" && zip -q -X "$archive" "$(basename "$setup")") || fail "zip failed"
    say "Setup.zip: $(du -h "$archive" | cut -f1)"
}

sign_archive() {
    local tool=$1 version=$2 archive=$3 compiled_key=$4
    local signature="$archive.sig" output public_key
    output=$("$tool" sign "$KESTRIVA_RELEASE_KEY" "$version" "$archive" "$signature") \
        || fail "signing Setup.zip failed"
    echo "$output"
    public_key=$(sed -n 's/^public key: //p' <<< "$output")
    "$tool" verify "$public_key" "$version" "$archive" "$signature" > /dev/null \
        || fail "the new signature does not verify"
    if [ -n "$compiled_key" ] && [ "$compiled_key" != "$public_key" ]; then
        fail "the key signed with is not the one compiled into kestriva.exe ($compiled_key)"
    fi
    say "Setup.zip.sig verifies for version $version"
}

main() {
    local started out version
    started=$(date +%s)
    out="$KESTRIVA_WINDOWS_OUT"
    mkdir -p "$out"
    out=$(cd "$out" && pwd)
    version=$(program_version)

    "$KESTRIVA_WINDOWS_SCRIPTS/build-qt.sh"
    "$KESTRIVA_WINDOWS_SCRIPTS/build-libsodium.sh"

    build_program "$out/program" "$@"
    "$KESTRIVA_WINDOWS_SCRIPTS/deploy.sh" "$out/program" "$out/deploy"
    "$KESTRIVA_WINDOWS_SCRIPTS/make-installer.sh" "$out/deploy" "$out/Setup.exe" "$version"
    make_archive "$out/Setup.exe" "$out/Setup.zip"

    if [ -n "${KESTRIVA_RELEASE_KEY:-}" ]; then
        local tool=${KESTRIVA_RELEASE_TOOL:-}
        if [ -z "$tool" ]; then
            build_release_tool "$out/release-tool"
            tool="$out/release-tool/tools/release/kestriva-release"
        fi
        sign_archive "$tool" "$version" "$out/Setup.zip" \
            "$(cache_value "$out/program" KESTRIVA_UPDATE_PUBLIC_KEY)"
    else
        say "KESTRIVA_RELEASE_KEY is not set: Setup.zip is not signed"
    fi
    say_elapsed "$started" "the Windows release $version"
}

main "$@"; exit $?
