#!/usr/bin/env bash
# Installs the Debian packages KESTRIVA needs.
#   scripts/install-deps.sh          what building and running need (./run.sh,
#                                    scripts/build-package.sh)
#   scripts/install-deps.sh --tests  that and what the tests need on top
#                                    (./test.sh)
#   scripts/install-deps.sh --windows  that and what the Windows release and
#                                    its checks under Wine need
#                                    (scripts/windows/, also --tests --windows)
# Idempotent and non-interactive; works as root or through sudo.
set -euo pipefail

# Building and running. qt6-translations-l10n: Qt's own texts (dialog
# buttons, context menus, network errors) in Russian.
# fonts-noto-color-emoji: the ❌ and ✅ of the program's messages, which
# DejaVu lacks. qt6-base-private-dev: Qt's ZIP reader, which lists an update
# archive before anything is unpacked. libsodium-dev: the Ed25519 signatures
# of updates. xvfb, xauth: ./run.sh starts the program on a virtual display
# when there is none. unzip: unpacking an update archive. file: CPack's
# dependency computation for the Debian package (with dpkg-dev, which
# build-essential brings).
BUILD_PACKAGES=(
  build-essential cmake pkg-config file
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
  libsodium-dev
  qt6-translations-l10n
  libxcb1-dev libx11-dev
  fonts-dejavu-core fonts-noto-color-emoji
  xvfb xauth
  unzip
)

# The tests on top. xdotool, x11-utils, openbox, trayer, python3: the desktop
# session tests. zip: the update archives of the update flow test.
# g++-mingw-w64-x86-64-win32: the compile check of the Windows hotkey code.
# clang and libclang-rt-dev: the libFuzzer targets under tests/fuzz.
# desktop-file-utils, appstream: the validators of the desktop entry and the
# AppStream metadata.
TEST_PACKAGES=(
  xdotool x11-utils openbox trayer python3
  zip
  g++-mingw-w64-x86-64-win32
  clang libclang-rt-dev
  desktop-file-utils appstream
)

# The Windows release on top: the posix-threads MinGW-w64 cross compiler
# (Qt needs its threads), Ninja, the tools that fetch, patch and build
# Debian source packages (Qt, libsodium), Debian's host Qt tools, NSIS for
# the installer, Wine and Xvfb with a window manager for the checks, the
# fonts the test suites draw with under Wine, ImageMagick for the
# screenshots, zip for the archive the updater downloads.
WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  ninja-build perl python3 dpkg-dev autoconf automake libtool
  qt6-tools-dev-tools
  nsis
  wine wine64 xvfb xauth openbox x11-utils xdotool imagemagick
  fonts-dejavu-core fonts-symbola
  zip
)

PACKAGES=("${BUILD_PACKAGES[@]}")
for option in "$@"; do
  case "$option" in
    --tests) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
    --windows) PACKAGES+=("${WINDOWS_PACKAGES[@]}") ;;
    *)
      echo "usage: scripts/install-deps.sh [--tests] [--windows]" >&2
      exit 2
      ;;
  esac
done

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this script as root or install sudo." >&2
    exit 1
  fi
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
