#!/usr/bin/env bash
# Cross-builds libsodium (the Ed25519 check of update archives) for Windows
# from Debian's source with the posix-threads MinGW-w64 and installs it into
# the cache folder ($KESTRIVA_SODIUM_PREFIX) as a DLL with its import library
# and pkg-config file. Does nothing when that folder already holds a complete
# build. Takes a few minutes.
set -euo pipefail
source "$(dirname "$0")/common.sh"

main() {
    local prefix="$KESTRIVA_SODIUM_PREFIX"
    if [ -f "$prefix/$KESTRIVA_COMPLETE_STAMP" ]; then
        say "libsodium for Windows is already built in $prefix"
        return 0
    fi

    local started source_dir
    started=$(date +%s)
    mkdir -p "$KESTRIVA_CACHE"
    source_dir=$(fetch_debian_source libsodium)
    say "libsodium source: $source_dir"
    rm -rf "$prefix"

    # --disable-ssp: MinGW's stack protector would need libssp-0.dll beside
    # the program.
    # Debian's source carries no generated configure script.
    say "configuring libsodium"
    (cd "$source_dir" && autoreconf -fi > autoreconf.log 2>&1) \
        || fail "libsodium autoreconf failed (see $source_dir/autoreconf.log)"
    (cd "$source_dir" && ./configure \
        --host="$KESTRIVA_MINGW_TRIPLE" \
        --prefix="$prefix" \
        --enable-shared --disable-static \
        --disable-ssp \
        CC="$KESTRIVA_MINGW_TRIPLE-gcc-posix" \
        AR="$KESTRIVA_MINGW_TRIPLE-gcc-ar-posix" \
        RANLIB="$KESTRIVA_MINGW_TRIPLE-gcc-ranlib-posix" \
        > configure.log 2>&1) || fail "libsodium configure failed (see $source_dir/configure.log)"
    say "building libsodium with $(jobs_count) jobs"
    make -C "$source_dir" -j "$(jobs_count)" > "$source_dir/build.log" 2>&1 \
        || fail "libsodium build failed (see $source_dir/build.log)"
    make -C "$source_dir" install > "$source_dir/install.log" 2>&1 \
        || fail "libsodium install failed (see $source_dir/install.log)"

    local needed
    for needed in include/sodium.h lib/libsodium.dll.a lib/pkgconfig/libsodium.pc; do
        [ -f "$prefix/$needed" ] || fail "libsodium for Windows lacks $needed"
    done
    ls "$prefix"/bin/libsodium*.dll > /dev/null 2>&1 || fail "libsodium for Windows lacks its DLL"
    basename "$source_dir" > "$prefix/$KESTRIVA_COMPLETE_STAMP"
    say "libsodium for Windows is ready in $prefix"
    say_elapsed "$started" "libsodium for Windows"
}

main "$@"; exit $?
