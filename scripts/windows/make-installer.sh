#!/usr/bin/env bash
# Builds Setup.exe from a deploy folder with NSIS (kestriva.nsi).
# Usage: make-installer.sh <deploy folder> <Setup.exe to write> <version>
set -euo pipefail
source "$(dirname "$0")/common.sh"

main() {
    [ $# -eq 3 ] || fail "usage: make-installer.sh <deploy folder> <Setup.exe> <version>"
    local deploy_dir output version
    deploy_dir=$(cd "$1" && pwd)
    output=$(realpath -m "$2")
    version=$3
    [ -f "$deploy_dir/kestriva.exe" ] || fail "no kestriva.exe in $deploy_dir"
    mkdir -p "$(dirname "$output")"

    # The uninstaller removes exactly what the deploy folder holds: files
    # first, then the folders, deepest first (RMDir keeps a folder that is
    # not empty).
    local work uninstall_list
    work=$(mktemp -d)
    uninstall_list="$work/uninstall-files.nsh"
    (cd "$deploy_dir" && find . -type f | sed 's|^\./||' | sort) | while read -r file; do
        printf 'Delete "$INSTDIR\\%s"\n' "${file//\//\\}"
    done > "$uninstall_list"
    (cd "$deploy_dir" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r folder; do
        printf 'RMDir "$INSTDIR\\%s"\n' "${folder//\//\\}"
    done >> "$uninstall_list"

    say "making $output"
    makensis -V2 -INPUTCHARSET UTF8 \
        "-DVERSION=$version" \
        "-DDEPLOY_DIR=$deploy_dir" \
        "-DUNINSTALL_LIST=$uninstall_list" \
        "-DICON=$KESTRIVA_ROOT/icons/kestriva.ico" \
        "-DOUTFILE=$output" \
        "$KESTRIVA_WINDOWS_SCRIPTS/kestriva.nsi" || fail "makensis failed"
    rm -rf "$work"
    say "Setup.exe: $(du -h "$output" | cut -f1)"
}

main "$@"; exit $?
