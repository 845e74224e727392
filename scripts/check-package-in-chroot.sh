#!/usr/bin/env bash
# Installs the Debian package in a clean Debian 12 system, starts the
# installed program there and removes the package again:
#   sudo scripts/check-package-in-chroot.sh build-package/kestriva_0.1.7_amd64.deb
#
# 1. debootstrap makes a minimal bookworm system in a new folder, from the
#    Debian mirror this machine's apt is configured with (read from
#    /etc/apt/sources.list and /etc/apt/sources.list.d/ now, never stored).
# 2. The tools of the check are installed: Xvfb, xauth, xdotool, x11-utils.
# 3. apt install ./kestriva_*.deb brings the package and its dependencies.
# 4. A plain user, whose settings open the cable tab, starts
#    /usr/bin/kestriva under xvfb-run; the check waits for a viewable window
#    of class KESTRIVA (xdotool search, xwininfo), the StartupWMClass of the
#    installed desktop entry (xprop), and for the program's line saying it
#    loaded the cable records from the installed data file.
# 5. apt purge removes the package: none of its files may remain and nothing
#    may appear outside the user's home; apt autoremove --purge then removes
#    the dependencies, and the system's files are compared with step 2: no
#    file may be missing and none named after the program may remain (what
#    the dependencies' own scripts leave is listed).
#
# Needs root (debootstrap, chroot, mount) and debootstrap. The folder is
# removed at the end; KESTRIVA_KEEP_CHROOT=1 keeps it. KESTRIVA_DEBOOTSTRAP_CACHE
# names a folder where debootstrap keeps the packages it fetched.
# Exit code 0 when every check passed.
set -euo pipefail

deb=${1:?usage: scripts/check-package-in-chroot.sh <kestriva_*.deb>}
deb=$(realpath "$deb")
source "$(dirname "$0")/lib/debian-chroot.sh"
require_chroot_tools

lists=$(mktemp -d /var/tmp/kestriva-lists-XXXXXX)
cleanup() {
  remove_debian_chroot
  rm -rf "$lists"
}
trap cleanup EXIT

make_debian_chroot kestriva-chroot
root=$chroot_root

# Every path of the system outside the folders that change by themselves
# (logs, caches, apt's and dpkg's own records) and the users' homes.
file_tree() {
  in_chroot find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp \
    -o -path /var/tmp -o -path /var/log -o -path /var/cache -o -path /var/lib/apt -o -path /var/lib/dpkg \
    -o -path /home -o -path /root \) -prune -o -print | LC_ALL=C sort
}

echo "== Tools of the check: xvfb xauth xdotool x11-utils"
in_chroot apt-get update -qq
in_chroot apt-get install -y -qq --no-install-recommends xvfb xauth xdotool x11-utils >/dev/null
# The plain user of step 4, made now so its entries in /etc are in the
# picture the system is compared with later.
in_chroot useradd --create-home --shell /bin/sh tester
before=$lists/before
file_tree >"$before"

echo "== apt install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
if ! in_chroot apt-get install -y -q "/tmp/$(basename "$deb")" >"$lists/install.log" 2>&1; then
  cat "$lists/install.log"
  exit 1
fi
echo "New packages: $(grep -c '^Setting up ' "$lists/install.log")"
in_chroot dpkg-query -W -f='Installed: ${Package} ${Version}, ${Installed-Size} KiB\n' kestriva
installed=$lists/installed
file_tree >"$installed"
in_chroot dpkg-query -L kestriva | LC_ALL=C sort >"$lists/package-paths"

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

for path in /usr/bin/kestriva /usr/share/kestriva/cable_data.json \
            /usr/share/applications/ru.ksv.kestriva.desktop \
            /usr/share/metainfo/ru.ksv.kestriva.metainfo.xml \
            /usr/share/icons/hicolor/256x256/apps/kestriva.png; do
  [ -e "$root$path" ] || fail "$path is not installed"
done
[ "$(in_chroot sh -c 'command -v kestriva')" = /usr/bin/kestriva ] || fail "kestriva is not on the PATH"

echo "== Starting /usr/bin/kestriva as a plain user under xvfb-run"
mkdir -p "$root/home/tester/.config/KSV"
printf '[General]\ndefault_tab=tab_cable\n' >"$root/home/tester/.config/KSV/KESTRIVA.conf"
in_chroot chown -R tester:tester /home/tester/.config
cat >"$root/tmp/start-and-look.sh" <<'SCRIPT'
#!/bin/sh
# Runs inside xvfb-run: starts the installed program and looks for its window.
kestriva >/tmp/kestriva.log 2>&1 &
program=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --class '^KESTRIVA$' | head -n 1)
status=1
if [ -n "$window" ]; then
  echo "window $window: $(xprop -id "$window" WM_CLASS)"
  xwininfo -id "$window" | grep -E 'Map State|Width|Height'
  xwininfo -id "$window" | grep -q 'Map State: IsViewable' && status=0
  # The desktop matches the window to its menu entry by this class.
  entry_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/ru.ksv.kestriva.desktop)
  if ! xprop -id "$window" WM_CLASS | grep -q "\"$entry_class\"\$"; then
    echo "the window's class is not StartupWMClass=$entry_class of the desktop entry"
    status=1
  fi
fi
# The cable tab, current at start, has read the installed data file.
for i in $(seq 1 120); do
  grep -q 'Загружено кабельных записей' /tmp/kestriva.log && break
  sleep 0.5
done
grep -q 'Загружено кабельных записей' /tmp/kestriva.log || status=1
kill "$program"
wait "$program" 2>/dev/null
exit $status
SCRIPT
chmod 755 "$root/tmp/start-and-look.sh"
if in_chroot runuser -u tester -- env HOME=/home/tester \
     xvfb-run -a -s "-screen 0 1280x1024x24" /tmp/start-and-look.sh; then
  echo "The window appeared (viewable, class KESTRIVA) and the cable data loaded:"
  grep -E '✅|❌' "$root/tmp/kestriva.log" | sed 's/^/  /' || true
else
  fail "the installed program showed no window or did not load its cable data"
  sed 's/^/  /' "$root/tmp/kestriva.log" || true
fi

echo "== apt purge kestriva"
in_chroot apt-get purge -y -qq kestriva >/dev/null
in_chroot dpkg-query -W kestriva >/dev/null 2>&1 && fail "dpkg still knows kestriva"
file_tree >"$lists/removed"
while read -r path; do
  if [ -e "$root$path" ] && [ ! -d "$root$path" ]; then fail "left behind: $path"; fi
done <"$lists/package-paths"
for folder in /usr/share/kestriva; do
  [ -e "$root$folder" ] && fail "left behind: $folder"
done
appeared=$(LC_ALL=C comm -13 "$installed" "$lists/removed")
[ -z "$appeared" ] || fail "appeared while the package was installed or removed: $appeared"
gone=$(LC_ALL=C comm -23 "$installed" "$lists/removed")
echo "Removed with the package: $(echo "$gone" | grep -c .) paths; kept in the user's home:"
(cd "$root/home/tester" && find . -type f | sed 's/^\./  ~tester/')

echo "== apt autoremove --purge (the dependencies the package brought)"
in_chroot apt-get autoremove --purge -y -qq >/dev/null
file_tree >"$lists/after"
left=$(LC_ALL=C comm -13 "$before" "$lists/after")
missing=$(LC_ALL=C comm -23 "$before" "$lists/after")
[ -z "$missing" ] || fail "gone since before the install: $missing"
if grep -qi kestriva <<<"$left"; then
  fail "left behind after removing the dependencies: $(grep -i kestriva <<<"$left")"
fi
if [ -n "$left" ]; then
  # Files the maintainer scripts of some dependencies make and no package
  # owns (dbus writes /etc/machine-id, for one); none is the package's.
  echo "Left by the dependencies' own scripts, owned by no package:"
  sed 's/^/  /' <<<"$left"
else
  echo "The system's files are the same as before the install."
fi

if [ "$failed" -ne 0 ]; then
  echo "FAILED"
  exit 1
fi
echo "PASSED: installed, started, removed without leftovers"
