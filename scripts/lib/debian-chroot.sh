# shellcheck shell=bash
# A fresh minimal Debian 12 system in a folder, for checks that must run on a
# machine where nothing of this project is installed or cached (sourced).
#
#   make_debian_chroot PREFIX   debootstrap into a new /var/tmp/PREFIX-XXXXXX,
#                               mount /proc, /sys, /dev in it; sets
#                               chroot_root and removes it on exit
#   in_chroot COMMAND...        runs a command there with a clean environment
#
# The mirror is the one this machine's apt is configured with, read from
# /etc/apt/sources.list and /etc/apt/sources.list.d/ at run time and never
# stored. KESTRIVA_KEEP_CHROOT=1 keeps the folder; KESTRIVA_DEBOOTSTRAP_CACHE
# names a folder where debootstrap keeps the packages it fetched.

chroot_suite=bookworm
chroot_root=

# The first URI this machine's apt uses for the suite itself (not -updates or
# -security), from deb822 .sources files or one-line .list files.
configured_mirror() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v suite="$chroot_suite" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && uris != "") {
          split(uris, u, " "); print u[1]; found = 1; exit
        }
        types = ""; suites = ""; uris = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^Types:/  { sub(/^Types:[ \t]*/, "");  types = $0 }
      /^URIs:/   { sub(/^URIs:[ \t]*/, "");   uris = $0 }
      /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
      END { if (!found) flush() }
    ' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -e 's/\[[^]]*\]//' "$file" | awk -v suite="$chroot_suite" '$1 == "deb" && $3 == suite { print $2 }'
  done
}

require_chroot_tools() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "Run as root: debootstrap, chroot and mount need it." >&2
    exit 1
  fi
  if ! command -v debootstrap >/dev/null 2>&1; then
    echo "debootstrap is missing: apt-get install debootstrap" >&2
    exit 1
  fi
}

remove_debian_chroot() {
  [ -n "$chroot_root" ] || return 0
  local mount
  for mount in "$chroot_root/dev/shm" "$chroot_root/dev/pts" "$chroot_root/dev" \
               "$chroot_root/sys" "$chroot_root/proc"; do
    if mountpoint -q "$mount"; then umount -l "$mount"; fi
  done
  if [ "${KESTRIVA_KEEP_CHROOT:-0}" = 1 ]; then
    echo "== Kept the system in $chroot_root"
  else
    rm -rf --one-file-system "$chroot_root"
  fi
}

make_debian_chroot() {
  local prefix=$1 mirror log
  require_chroot_tools
  mirror=$(configured_mirror | head -n 1)
  if [ -z "$mirror" ]; then
    echo "No apt source for Debian $chroot_suite found in /etc/apt/sources.list*." >&2
    exit 1
  fi
  echo "== Mirror from this machine's apt sources: $mirror"
  chroot_root=$(mktemp -d "/var/tmp/$prefix-XXXXXX")
  # mktemp makes the folder for its owner alone; as the new system's root
  # folder it must be open to its users (plain users, apt's _apt).
  chmod 755 "$chroot_root"
  local cache=()
  if [ -n "${KESTRIVA_DEBOOTSTRAP_CACHE:-}" ]; then
    mkdir -p "$KESTRIVA_DEBOOTSTRAP_CACHE"
    cache=(--cache-dir="$(realpath "$KESTRIVA_DEBOOTSTRAP_CACHE")")
  fi
  echo "== debootstrap --variant=minbase $chroot_suite into $chroot_root"
  log=$(mktemp /var/tmp/kestriva-debootstrap-XXXXXX.log)
  debootstrap --variant=minbase "${cache[@]}" "$chroot_suite" "$chroot_root" "$mirror" >"$log" 2>&1 \
    || { tail -n 30 "$log"; rm -f "$log"; exit 1; }
  rm -f "$log"
  mount -t proc proc "$chroot_root/proc"
  mount -t sysfs sysfs "$chroot_root/sys"
  mount --bind /dev "$chroot_root/dev"
  mount --bind /dev/pts "$chroot_root/dev/pts"
  mount -t tmpfs tmpfs "$chroot_root/dev/shm"
  cp /etc/resolv.conf "$chroot_root/etc/resolv.conf"
}

in_chroot() {
  chroot "$chroot_root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    HOME=/root DEBIAN_FRONTEND=noninteractive "$@"
}
