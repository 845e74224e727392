#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# their own folder (build-sanitize/) and runs every test there. Any report
# of either sanitizer fails the test that caused it. Leaks inside
# third-party libraries (D-Bus, fontconfig, GLib, X, Mesa, OpenSSL) are suppressed
# by scripts/sanitize/lsan.supp; nothing of the program's own is.
# Usage: scripts/sanitize.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --tests

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
offline=http://127.0.0.1:9
./scripts/build.sh build-sanitize \
  -DBUILD_TESTING=ON \
  "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
  "-DKESTRIVA_NOTES_URL=$offline/notes?format=txt&cachebuster=%1" \
  "-DKESTRIVA_VERSION_URL=$offline/uc?export=download&id=version" \
  "-DKESTRIVA_DOWNLOAD_URL=$offline/uc?export=download&id=setup" \
  "-DKESTRIVA_SIGNATURE_URL=$offline/uc?export=download&id=signature"

suppressions="$PWD/scripts/sanitize/lsan.supp"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cd build-sanitize
ctest --output-on-failure --timeout 900 -j "$(nproc)" "$@"
