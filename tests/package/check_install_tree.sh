#!/usr/bin/env bash
# Installs a build into a throw-away folder as the Debian package lays it out
# (prefix /usr) and checks what lands where: the executable in usr/bin, the
# cable data in usr/share/kestriva where the installed program looks for it,
# the desktop entry, the AppStream metadata and one hicolor icon per size
# the icon generator drew, and nothing else. The desktop entry and the
# metadata go through their validators.
# Usage: check_install_tree.sh <build folder> <source folder> [cmake]
# Exit code 0 on success, 1 on failure, 77 when a validator is missing.
set -euo pipefail

build=${1:?usage: check_install_tree.sh <build folder> <source folder>}
source=${2:?usage: check_install_tree.sh <build folder> <source folder>}
cmake=${3:-cmake}
app_id=ru.ksv.kestriva

for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is missing (Debian packages desktop-file-utils, appstream)"
    exit 77
  fi
done

root=$(mktemp -d "${TMPDIR:-/tmp}/kestriva-install-XXXXXX")
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" "$cmake" --install "$build" --prefix /usr >/dev/null

expected=(
  usr/bin/kestriva
  usr/share/kestriva/cable_data.json
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
)
for icon in "$source"/icons/kestriva_*.png; do
  size=${icon##*_}
  size=${size%.png}
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/kestriva.png")
done

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
  fail "installed files differ from the expected layout:"
  diff <(echo "$wanted") <(echo "$actual") | sed -n 's/^[<>]/  &/p' || true
fi

[ -x "$root/usr/bin/kestriva" ] || fail "usr/bin/kestriva is not executable"
cmp -s "$root/usr/share/kestriva/cable_data.json" "$source/resources/data/cable_data.json" \
  || fail "the installed cable_data.json is not the one in resources/data"

entry="$root/usr/share/applications/$app_id.desktop"
if [ -f "$entry" ]; then
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects $app_id.desktop"
  value() { sed -n "s/^$1=//p" "$entry"; }
  [ "$(value Exec)" = kestriva ] || fail "Exec is not kestriva"
  [ "$(value StartupWMClass)" = KESTRIVA ] || fail "StartupWMClass is not the window class KESTRIVA"
  [ -n "$(value 'Name\[ru\]')" ] || fail "no Russian name"
  [ -n "$(value 'Comment\[ru\]')" ] || fail "no Russian comment"
  icon_name=$(value Icon)
  compgen -G "$root/usr/share/icons/hicolor/*/apps/$icon_name.png" >/dev/null \
    || fail "no hicolor icon named $icon_name"
fi

metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $app_id.metainfo.xml"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "the metadata does not launch $app_id.desktop"
fi

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "PASS: install tree"
