#!/usr/bin/env bash
# Builds the Debian package of KESTRIVA from this source tree.
# Usage: scripts/build-package.sh [extra cmake arguments...]
# Installs what building needs, configures a Release build in build-package/
# (extra arguments go to cmake, e.g. the notes and update addresses, see
# README "Network addresses of a build"), builds the program and makes
# build-package/kestriva_<version>_<architecture>.deb with CPack.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

build_dir=build-package
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "${launcher[@]}" "$@"
cmake --build "$build_dir" --target kestriva --parallel "$(nproc)"
(cd "$build_dir" && cpack -G DEB)
echo "Package: $(ls "$build_dir"/kestriva_*.deb)"
