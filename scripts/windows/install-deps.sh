#!/usr/bin/env bash
# Debian packages the Windows release path needs: the posix-threads MinGW-w64
# cross compiler, Debian's host Qt tools and Qt's translations, the tools that
# fetch and unpack Debian source packages, NSIS for the installer, Wine and
# Xvfb for the checks (with a window manager, and the fonts the test suites
# draw with under Wine), zip for the archive the updater downloads.
# The release tool that signs Setup.zip is built for this machine: the
# program's own build packages come first.
# Run as root (or through sudo) on Debian 12.
set -euo pipefail

"$(dirname "$0")/../install-deps.sh"

packages=(
    g++-mingw-w64-x86-64-posix
    gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64
    mingw-w64-tools
    cmake
    ninja-build
    perl
    python3
    pkg-config
    dpkg-dev
    autoconf
    automake
    libtool
    qt6-base-dev
    qt6-base-dev-tools
    qt6-base-private-dev
    qt6-tools-dev-tools
    qt6-translations-l10n
    nsis
    wine
    wine64
    xvfb
    openbox
    fonts-dejavu-core
    fonts-symbola
    xauth
    imagemagick
    x11-utils
    xdotool
    zip
    unzip
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

as_root apt-get update
DEBIAN_FRONTEND=noninteractive as_root apt-get install -y --no-install-recommends "${packages[@]}"
