#!/usr/bin/env bash
# Checks a Windows release under Wine, in a private Wine prefix and a private
# X server (Xvfb):
#   - Setup.zip holds Setup.exe alone, at its top level;
#   - the silent install (Setup.exe /S) succeeds: program, uninstaller,
#     Start-menu shortcut and uninstall entry are in place;
#   - the installed kestriva.exe starts, reads its settings from the registry
#     key of the Windows build (it opens on "ТЭН" and quits on close because
#     the check put that there), shows its window (screenshots to look at:
#     wine-check/kestriva.png, Cyrillic text and the dark theme, and
#     wine-check/kestriva-drawing.png, the element drawing),
#     holds its global hotkey while it runs and lets it go when it quits;
#   - an installer started while the program runs waits for it to exit;
#   - the silent uninstall removes the program and keeps the settings.
# Usage: scripts/windows/check-wine.sh [Setup.zip]   (build-windows/Setup.zip)
# Results and logs go to build-windows/wine-check/.
set -euo pipefail
source "$(dirname "$0")/common.sh"

readonly kSettingsKey='HKCU\Software\KSV\KESTRIVA'
readonly kUninstallKey='Software\Microsoft\Windows\CurrentVersion\Uninstall\KESTRIVA'
readonly kDefaultHotkey=33 # Page Up, the program's default
failures=0

check() {
    local what=$1
    shift
    if "$@"; then
        say "✅ $what"
    else
        say "❌ $what"
        failures=$((failures + 1))
    fi
}

# Waits up to the given seconds for a command to succeed.
wait_for() {
    local seconds=$1
    shift
    local deadline=$(($(date +%s) + seconds))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 1
    done
}

program_window_shown() {
    xwininfo -root -tree 2>/dev/null | grep -q 'KESTRIVA'
}

# Wine's tasklist lists nothing; a Windows process under Wine is a Linux
# process of the same name.
program_running() {
    pgrep -x kestriva.exe > /dev/null
}

program_stopped() {
    ! program_running
}

hotkey_state() {
    local expected=$1
    local state=0
    wine "$check_dir/hotkey-probe.exe" "$kDefaultHotkey" > /dev/null 2>&1 || state=$?
    [ "$state" -eq "$expected" ]
}

archive_holds_setup_alone() {
    [ "$(unzip -Z1 "$archive")" = "Setup.exe" ]
}

installed_folder() {
    local folder
    for folder in "$WINEPREFIX/drive_c/Program Files/KESTRIVA" \
        "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/KESTRIVA"; do
        if [ -f "$folder/kestriva.exe" ]; then
            echo "$folder"
            return 0
        fi
    done
    return 1
}

shortcut_exists() {
    find "$WINEPREFIX/drive_c" -name 'KESTRIVA.lnk' | grep -q .
}

uninstall_entry_exists() {
    wine reg query "HKLM\\$kUninstallKey" /reg:64 > /dev/null 2>&1 \
        || wine reg query "HKCU\\$kUninstallKey" > /dev/null 2>&1
}

uninstall_entry_gone() {
    ! uninstall_entry_exists
}

settings_kept() {
    wine reg query "$kSettingsKey" /v default_tab 2>/dev/null | grep -q tab_ten
}

start_program() {
    local log=$1
    # A Windows program without a console logs to the debugger unless
    # QT_FORCE_STDERR_LOGGING is set; Wine passes no QT_ variable from
    # Linux, but turns WINEQT_x into QT_x.
    (cd "$install_dir" && WINEQT_FORCE_STDERR_LOGGING=1 wine ./kestriva.exe > "$log" 2>&1 &)
}

# Closes the window; with "on_close" set to "quit" the program ends.
close_program() {
    wine taskkill /IM kestriva.exe > /dev/null 2>&1 || true
}

# Opens the section "Параметры производства" of the "ТЭН" page, the one with
# the element drawing: the third section header, at a fixed place of the
# page laid out on the check's fixed screen.
open_drawing_section() {
    local window
    window=$(xdotool search --onlyvisible --name 'KESTRIVA' | head -n 1)
    [ -n "$window" ] || return 1
    xdotool mousemove --window "$window" 150 201 click 1
}

# Whether two screenshots differ in any pixel.
screenshots_differ() {
    local pixels
    pixels=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    [ "${pixels%% *}" != 0 ]
}

installer_waits_for_program() {
    start_program "$check_dir/kestriva-update.log"
    wait_for 120 program_window_shown || return 1
    (
        rc=0
        cd "$check_dir/unpacked" && wine Setup.exe /S > /dev/null 2>&1 || rc=$?
        echo "$rc" > "$check_dir/update.rc"
    ) &
    local installer=$!
    sleep 5
    if [ -f "$check_dir/update.rc" ]; then
        say "the installer did not wait for the running program"
        return 1
    fi
    close_program
    wait "$installer"
    [ "$(cat "$check_dir/update.rc")" = 0 ]
}

no_program_errors() {
    ! grep -h '❌' "$check_dir"/kestriva*.log
}

run_checks() {
    say "Wine prefix $WINEPREFIX on display $DISPLAY"
    check "Setup.zip holds Setup.exe alone at its top level" archive_holds_setup_alone
    unzip -q -o "$archive" -d "$check_dir/unpacked"

    "$KESTRIVA_MINGW_TRIPLE-gcc-posix" -O2 -o "$check_dir/hotkey-probe.exe" \
        "$KESTRIVA_WINDOWS_SCRIPTS/hotkey-probe.c" || fail "cannot build the hotkey probe"
    local started
    started=$(date +%s)
    wineboot -i > "$check_dir/wineboot.log" 2>&1 || fail "wineboot failed (see $check_dir/wineboot.log)"
    # Windows' interface font is not here: DejaVu Sans stands in, rather
    # than whatever font Wine would pick from the machine's.
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Segoe UI' /t REG_SZ /d 'DejaVu Sans' /f \
        >> "$check_dir/wineboot.log" 2>&1
    wineserver -w
    say_elapsed "$started" "a new Wine prefix"

    local install_rc=0
    (cd "$check_dir/unpacked" && wine Setup.exe /S) > "$check_dir/install.log" 2>&1 || install_rc=$?
    check "the silent install ends with exit code 0" test "$install_rc" -eq 0
    install_dir=$(installed_folder) || fail "kestriva.exe is not installed"
    say "installed into $install_dir: $(du -sh "$install_dir" | cut -f1)"
    check "the uninstaller is installed" test -f "$install_dir/uninstall.exe"
    check "the Start-menu shortcut exists" shortcut_exists
    check "the uninstall entry exists" uninstall_entry_exists

    wine reg add "$kSettingsKey" /v default_tab /t REG_SZ /d tab_ten /f > /dev/null
    wine reg add "$kSettingsKey" /v on_close /t REG_SZ /d quit /f > /dev/null
    # No automatic update check: a build for the check has its update
    # addresses on a closed loopback port, and the warning box would cover
    # the page.
    wine reg add "$kSettingsKey" /v autoUpdate /t REG_SZ /d false /f > /dev/null
    check "the hotkey is free before the program starts" hotkey_state 0
    start_program "$check_dir/kestriva.log"
    check "kestriva.exe shows its window" wait_for 120 program_window_shown
    # Time to lay out the page and draw the element picture.
    sleep 10
    import -window root "$check_dir/kestriva.png"
    say "screenshot: $check_dir/kestriva.png"
    check "the section with the element drawing opens" open_drawing_section
    sleep 5
    import -window root "$check_dir/kestriva-drawing.png"
    say "screenshot: $check_dir/kestriva-drawing.png"
    check "the open section changed the page" screenshots_differ \
        "$check_dir/kestriva.png" "$check_dir/kestriva-drawing.png"
    check "kestriva.exe holds its global hotkey" hotkey_state 3
    close_program
    check "kestriva.exe quits on close (on_close=quit read from the registry)" wait_for 60 program_stopped
    check "the hotkey is free again after the program quit" hotkey_state 0

    check "an installer started while the program runs waits for it, then succeeds" installer_waits_for_program
    wait_for 60 program_stopped || true

    wine reg query "$kSettingsKey" > "$check_dir/settings.txt" 2>&1 || true
    (cd "$install_dir" && wine ./uninstall.exe /S) > "$check_dir/uninstall.log" 2>&1 || true
    # The uninstaller runs on from a copy in the temp folder.
    wineserver -w
    check "the silent uninstall removes kestriva.exe" test ! -e "$install_dir/kestriva.exe"
    check "the uninstall entry is gone" uninstall_entry_gone
    check "the settings are kept after the uninstall" settings_kept
    check "kestriva.exe's log reached the check" test -s "$check_dir/kestriva.log"
    check "kestriva.exe wrote no ❌ line" no_program_errors

    wineserver -k || true
    say "$failures check(s) failed"
    [ "$failures" -eq 0 ]
}

main() {
    archive=$(realpath "${1:-$KESTRIVA_WINDOWS_OUT/Setup.zip}")
    [ -f "$archive" ] || fail "no $archive: run scripts/windows/build-release.sh first"
    check_dir="$(dirname "$archive")/wine-check"
    rm -rf "$check_dir"
    mkdir -p "$check_dir"
    export WINEPREFIX="$check_dir/prefix"
    export WINEARCH=win64
    export WINEDEBUG=-all
    # No Mono or Gecko download prompts in a fresh prefix.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [ -z "${KESTRIVA_INSIDE_XVFB:-}" ]; then
        KESTRIVA_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$archive"
    fi
    run_checks
}

main "$@"; exit $?
