#!/usr/bin/env bash
# Installs what is missing, builds KESTRIVA with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh --tests

# The test build has its own folder: its notes and update addresses point at
# a closed port on this machine, so no test (nor the program started by the
# desktop tests) ever reaches the real servers. Tests that need a server start
# their own on 127.0.0.1.
offline=http://127.0.0.1:9
./scripts/build.sh build-tests \
  -DBUILD_TESTING=ON \
  "-DKESTRIVA_NOTES_URL=$offline/notes?format=txt&cachebuster=%1" \
  "-DKESTRIVA_VERSION_URL=$offline/uc?export=download&id=version" \
  "-DKESTRIVA_DOWNLOAD_URL=$offline/uc?export=download&id=setup" \
  "-DKESTRIVA_SIGNATURE_URL=$offline/uc?export=download&id=signature"

(cd build-tests && ctest --output-on-failure --timeout 600 -j "$(nproc)")

# Each libFuzzer target runs a few seconds over its seed corpus, so an input
# that once crashed a target is tried again on every run.
tests/fuzz/run-fuzzers.sh 5

# The same suites cross-built for Windows and run under Wine, when this
# machine already holds Qt and libsodium for Windows (scripts/windows/: built
# once and kept, never from here); otherwise one line says they were skipped.
scripts/windows/test-wine.sh --if-available
