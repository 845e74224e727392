# shellcheck shell=bash
# shellcheck disable=SC2034 # the settings are read by the scripts that source this file
# Shared settings and helpers of the Windows release scripts (sourced).
# Everything built here lives in a cache folder outside the repository, so a
# later run finds Qt and libsodium ready and only rebuilds the program.

KESTRIVA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
KESTRIVA_WINDOWS_SCRIPTS="$KESTRIVA_ROOT/scripts/windows"
KESTRIVA_TOOLCHAIN="$KESTRIVA_WINDOWS_SCRIPTS/mingw-w64-x86_64.cmake"
KESTRIVA_CACHE=${KESTRIVA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestriva}
KESTRIVA_QT_PREFIX="$KESTRIVA_CACHE/qt6-mingw64"
KESTRIVA_SODIUM_PREFIX="$KESTRIVA_CACHE/libsodium-mingw64"
KESTRIVA_WINDOWS_OUT=${KESTRIVA_WINDOWS_OUT:-$KESTRIVA_ROOT/build-windows}
KESTRIVA_MINGW_TRIPLE=x86_64-w64-mingw32
# Debian's host Qt: its moc, rcc and uic serve the cross build.
KESTRIVA_HOST_QT=/usr
KESTRIVA_HOST_QT_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
# Stamp written last by a successful build and install.
KESTRIVA_COMPLETE_STAMP=.kestriva-complete

# The configure arguments of a project build for Windows against the cached
# Qt and libsodium, one a line.
cross_configure_arguments() {
    echo "-DCMAKE_TOOLCHAIN_FILE=$KESTRIVA_TOOLCHAIN"
    echo "-DKESTRIVA_WINDOWS_PREFIXES=$KESTRIVA_QT_PREFIX;$KESTRIVA_SODIUM_PREFIX"
    echo "-DCMAKE_PREFIX_PATH=$KESTRIVA_QT_PREFIX"
    echo "-DQT_HOST_PATH=$KESTRIVA_HOST_QT"
    echo "-DQT_HOST_PATH_CMAKE_DIR=$KESTRIVA_HOST_QT_CMAKE_DIR"
}

# The notes and update addresses of a build that must reach no server: a
# closed port on this machine, as ./test.sh builds. One argument a line.
offline_address_arguments() {
    local offline=http://127.0.0.1:9
    echo "-DKESTRIVA_NOTES_URL=$offline/notes?format=txt&cachebuster=%1"
    echo "-DKESTRIVA_VERSION_URL=$offline/uc?export=download&id=version"
    echo "-DKESTRIVA_DOWNLOAD_URL=$offline/uc?export=download&id=setup"
    echo "-DKESTRIVA_SIGNATURE_URL=$offline/uc?export=download&id=signature"
}

say() {
    printf '[%s] %s\n' "$(date +%H:%M:%S)" "$*"
}

fail() {
    printf '❌ %s\n' "$*" >&2
    exit 1
}

# Prints the elapsed time since the given epoch second.
say_elapsed() {
    local started=$1 what=$2
    local seconds=$(($(date +%s) - started))
    say "$what took $((seconds / 3600))h $((seconds % 3600 / 60))m $((seconds % 60))s"
}

jobs_count() {
    echo "${KESTRIVA_JOBS:-2}"
}

# The Debian release this machine runs (bookworm on Debian 12).
debian_codename() {
    . /etc/os-release
    echo "${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}"
}

# The archive URL the machine's apt already uses for the release's main
# component, whatever its sources files look like.
debian_mirror() {
    local codename=$1
    apt-cache policy | awk -v want="$codename/main" '$3 == want { print $2; exit }'
}

# Fetches and unpacks Debian's source of a package into a folder below
# $KESTRIVA_CACHE/src and prints that folder. The deb-src line is made at run
# time from the configured mirror and kept in a private apt state, so the
# machine's own apt configuration stays as it is.
fetch_debian_source() {
    local package=$1
    local codename mirror apt_dir keyring
    codename=$(debian_codename)
    mirror=$(debian_mirror "$codename")
    [ -n "$mirror" ] || fail "no apt source for $codename/main found (run apt-get update first)"
    # A private apt state per package, so two scripts can fetch at once.
    apt_dir="$KESTRIVA_CACHE/apt/$package"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    if [ -f "$keyring" ]; then
        echo "deb-src [signed-by=$keyring] $mirror $codename main" > "$apt_dir/sources.list"
    else
        echo "deb-src $mirror $codename main" > "$apt_dir/sources.list"
    fi
    local apt_options=(
        -o "Dir::Etc::SourceList=$apt_dir/sources.list"
        -o "Dir::Etc::SourceParts=$apt_dir/parts"
        -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache=$apt_dir/cache"
        -o "Dir::State::status=/var/lib/dpkg/status"
        -o "APT::Sandbox::User=$(id -un)"
    )
    say "fetching the source of $package from $mirror ($codename)" >&2
    apt-get "${apt_options[@]}" update -qq >&2 || fail "apt-get update for deb-src failed"
    local src_dir="$KESTRIVA_CACHE/src/$package"
    rm -rf "$src_dir"
    mkdir -p "$src_dir"
    (cd "$src_dir" && apt-get "${apt_options[@]}" source -qq "$package" >&2) \
        || fail "apt-get source $package failed"
    local unpacked
    unpacked=$(find "$src_dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -n "$unpacked" ] || fail "apt-get source $package left no folder in $src_dir"
    echo "$unpacked"
}
