#!/usr/bin/env bash
# The Windows release path end to end on a machine where nothing of it is
# installed or cached: a fresh minimal Debian 12 system (debootstrap), a clean
# clone of this repository's HEAD in it, and there the README's commands:
#   1. scripts/windows/install-deps.sh
#   2. the release tool built for Linux and a new key pair (keygen)
#   3. scripts/windows/build-release.sh with that key and the loopback
#      addresses the tests use: Qt and libsodium for Windows from Debian's
#      source, kestriva.exe, Setup.exe, Setup.zip and Setup.zip.sig
#   4. scripts/windows/check-wine.sh
# Usage (as root): scripts/windows/check-release-in-chroot.sh [results folder]
# The results folder (build-windows/clean-machine by default) receives the
# log of every step, Setup.zip, its signature and the Wine check's
# screenshots. The first step alone takes one to two hours on two cores;
# run it at low priority: nice -n 19 scripts/windows/check-release-in-chroot.sh
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$KESTRIVA_ROOT/scripts/lib/debian-chroot.sh"

readonly kSource=/build/kestriva
readonly kKey=/root/kestriva-keys/release.key

results=$(realpath -m "${1:-$KESTRIVA_ROOT/build-windows/clean-machine}")

# Runs one step in the new system, its output in the results folder, and
# says how long it took.
step() {
  local name=$1 command=$2 started
  started=$(date +%s)
  say "step $name"
  if ! in_chroot bash -c "cd $kSource && $command" > "$results/$name.log" 2>&1; then
    tail -n 40 "$results/$name.log"
    say_elapsed "$started" "step $name (failed)"
    exit 1
  fi
  say_elapsed "$started" "step $name"
}

collect_results() {
  local out="$chroot_root$kSource/build-windows"
  [ -d "$out" ] || return 0
  cp -a "$out"/Setup.zip "$out"/Setup.zip.sig "$out"/*.log "$results/" 2>/dev/null || true
  if [ -d "$out/wine-check" ]; then
    cp -a "$out/wine-check" "$results/"
    rm -rf "$results/wine-check/prefix"
  fi
  return 0
}

main() {
  require_chroot_tools
  rm -rf "$results"
  mkdir -p "$results"
  local started
  started=$(date +%s)
  trap 'collect_results; remove_debian_chroot' EXIT
  make_debian_chroot kestriva-windows
  mkdir -p "$chroot_root/build"
  git clone --quiet --no-local "$KESTRIVA_ROOT" "$chroot_root$kSource"
  say "a clean clone of $(git -C "$KESTRIVA_ROOT" rev-parse --short HEAD) in $chroot_root$kSource"

  step 1-install-deps "scripts/windows/install-deps.sh"
  step 2-release-key "cmake -S . -B build-tool -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > build-tool.log \
    && cmake --build build-tool --target kestriva-release --parallel 2 >> build-tool.log \
    && mkdir -p $(dirname $kKey) && build-tool/tools/release/kestriva-release keygen $kKey"
  local public_key addresses
  public_key=$(head -n 1 "$results/2-release-key.log")
  [ -n "$public_key" ] || fail "keygen printed no public key"
  addresses=$(offline_address_arguments | while read -r argument; do printf ' %q' "$argument"; done)
  step 3-build-release "KESTRIVA_RELEASE_KEY=$kKey \
    KESTRIVA_RELEASE_TOOL=$kSource/build-tool/tools/release/kestriva-release \
    scripts/windows/build-release.sh '-DKESTRIVA_UPDATE_PUBLIC_KEY=$public_key'$addresses"
  step 4-check-wine "scripts/windows/check-wine.sh"
  say_elapsed "$started" "the clean-machine Windows release"
  say "results in $results"
}

main "$@"; exit $?
