#!/usr/bin/env bash
# Installs the Debian packages KESTRIVA needs.
#   scripts/install-deps.sh          what building and running need (./run.sh,
#                                    scripts/build-package.sh)
#   scripts/install-deps.sh --tests  that and what the tests need on top
#                                    (./test.sh)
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
# session tests. zip, openssl: update archives and the HTTPS server of the
# network tests. g++-mingw-w64-x86-64-win32: the compile check of the
# Windows hotkey code. clang and libclang-rt-dev: the libFuzzer targets under
# tests/fuzz. desktop-file-utils, appstream: the validators of the desktop
# entry and the AppStream metadata.
TEST_PACKAGES=(
  xdotool x11-utils openbox trayer python3
  zip openssl
  g++-mingw-w64-x86-64-win32
  clang libclang-rt-dev
  desktop-file-utils appstream
)

PACKAGES=("${BUILD_PACKAGES[@]}")
case "${1:-}" in
  "") ;;
  --tests) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
  *)
    echo "usage: scripts/install-deps.sh [--tests]" >&2
    exit 2
    ;;
esac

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
