#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test KESTRIVA.
# Idempotent and non-interactive; works as root or through sudo.
set -euo pipefail

# qt6-translations-l10n: Qt's own texts (dialog buttons, context menus,
# network errors) in Russian. fonts-noto-color-emoji: the ❌ and ✅ of the
# program's messages, which DejaVu lacks. qt6-base-private-dev: Qt's ZIP
# reader, which lists an update archive before anything is unpacked.
# libsodium-dev: the Ed25519 signatures of updates. clang and
# libclang-rt-dev: the libFuzzer targets under tests/fuzz.

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
  libsodium-dev
  qt6-translations-l10n
  libxcb1-dev libx11-dev
  fonts-dejavu-core fonts-noto-color-emoji
  xvfb xauth xdotool x11-utils openbox trayer
  unzip zip openssl python3
  g++-mingw-w64-x86-64-win32
  clang libclang-rt-dev
)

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
