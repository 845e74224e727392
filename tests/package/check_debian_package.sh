#!/usr/bin/env bash
# Makes the Debian package of a build with CPack into a throw-away folder and
# checks it: the files of the install tree under /usr, dependencies computed
# from the executable (the Qt 6 libraries among them), and the control fields
# a package manager needs.
# Usage: check_debian_package.sh <build folder> [cpack]
# Exit code 0 on success, 1 on failure, 77 when a tool CPack needs is missing.
set -euo pipefail

build=${1:?usage: check_debian_package.sh <build folder>}
cpack=${2:-cpack}

for tool in dpkg-deb dpkg-shlibdeps file; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is missing (Debian packages dpkg-dev, file)"
    exit 77
  fi
done

out=$(mktemp -d "${TMPDIR:-/tmp}/kestriva-deb-XXXXXX")
trap 'rm -rf "$out"' EXIT
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi

debs=("$out"/kestriva_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: expected one kestriva_*.deb, found: $(ls "$out")"
  exit 1
fi
deb=${debs[0]}

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kestriva ] || fail "Package is not kestriva"
depends=$(field Depends)
echo "Depends: $depends"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libsodium23 libxcb1 libc6; do
  grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/kestriva ./usr/share/kestriva/cable_data.json \
            ./usr/share/applications/ru.ksv.kestriva.desktop \
            ./usr/share/metainfo/ru.ksv.kestriva.metainfo.xml; do
  grep -qx "$path" <<<"$contents" || fail "the package lacks $path"
done

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "PASS: $(basename "$deb"), $(stat -c %s "$deb") bytes"
