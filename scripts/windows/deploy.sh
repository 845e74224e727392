#!/usr/bin/env bash
# Lays out the folder the installer ships, as windeployqt would: kestriva.exe,
# the Qt DLLs it loads, the plugins (Windows platform, Schannel TLS, JPEG and
# ICO images, Windows styles), the MinGW runtime and libsodium DLLs, Qt's
# Russian catalogue under translations/, and the cable data under
# resources/data/ where the program reads it. The DLLs are found by walking
# the import tables of the executable and the plugins, so a DLL the program
# starts to need is picked up without editing this list.
# Usage: deploy.sh <kestriva build folder> <deploy folder to make>
set -euo pipefail
source "$(dirname "$0")/common.sh"

# Folders searched for the DLLs named in import tables; DLLs of Windows
# itself are in none of them and stay out.
dll_folders() {
    echo "$KESTRIVA_QT_PREFIX/bin"
    echo "$KESTRIVA_SODIUM_PREFIX/bin"
    dirname "$("$KESTRIVA_MINGW_TRIPLE-g++-posix" -print-file-name=libstdc++-6.dll)"
    dirname "$("$KESTRIVA_MINGW_TRIPLE-g++-posix" -print-file-name=libwinpthread-1.dll)"
    echo "/usr/$KESTRIVA_MINGW_TRIPLE/lib"
}

imported_dlls() {
    "$KESTRIVA_MINGW_TRIPLE-objdump" -p "$1" | awk '/DLL Name:/ { print $3 }'
}

find_dll() {
    local name=$1 folder
    while read -r folder; do
        if [ -f "$folder/$name" ]; then
            echo "$folder/$name"
            return 0
        fi
    done < <(dll_folders)
    return 1
}

# Copies into the deploy folder every DLL the given binaries need, and the
# DLLs those need in turn.
copy_dependencies() {
    local deploy_dir=$1
    shift
    local pending=("$@") binary name source
    while [ ${#pending[@]} -gt 0 ]; do
        binary=${pending[0]}
        pending=("${pending[@]:1}")
        while read -r name; do
            [ -f "$deploy_dir/$name" ] && continue
            source=$(find_dll "$name") || continue
            cp "$source" "$deploy_dir/$name"
            pending+=("$deploy_dir/$name")
        done < <(imported_dlls "$binary")
    done
}

main() {
    [ $# -eq 2 ] || fail "usage: deploy.sh <kestriva build folder> <deploy folder>"
    local build_dir=$1 deploy_dir=$2
    local qt_plugins="$KESTRIVA_QT_PREFIX/plugins"
    [ -f "$build_dir/kestriva.exe" ] || fail "no kestriva.exe in $build_dir"
    rm -rf "$deploy_dir"
    mkdir -p "$deploy_dir"
    cp "$build_dir/kestriva.exe" "$deploy_dir/"

    local plugins=(
        platforms/qwindows.dll
        tls/qschannelbackend.dll
        imageformats/qjpeg.dll
        imageformats/qico.dll
        styles/qwindowsvistastyle.dll
    )
    local plugin copied=()
    for plugin in "${plugins[@]}"; do
        if [ -f "$qt_plugins/$plugin" ]; then
            mkdir -p "$deploy_dir/$(dirname "$plugin")"
            cp "$qt_plugins/$plugin" "$deploy_dir/$plugin"
            copied+=("$deploy_dir/$plugin")
        elif [[ $plugin != styles/* ]]; then
            fail "Qt for Windows lacks the plugin $plugin"
        fi
    done
    copy_dependencies "$deploy_dir" "$deploy_dir/kestriva.exe" "${copied[@]}"

    local needed
    for needed in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Network.dll libsodium-23.dll \
        libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        [ -f "$deploy_dir/$needed" ] || fail "the deploy folder lacks $needed"
    done

    mkdir -p "$deploy_dir/translations"
    cp /usr/share/qt6/translations/qtbase_ru.qm "$deploy_dir/translations/" \
        || fail "Qt's Russian catalogue is missing (install qt6-translations-l10n)"
    mkdir -p "$deploy_dir/resources/data"
    cp "$KESTRIVA_ROOT/resources/data/cable_data.json" "$deploy_dir/resources/data/"

    # Release DLLs still carry their symbol tables; Windows never reads them.
    find "$deploy_dir" -name '*.exe' -o -name '*.dll' | while read -r binary; do
        "$KESTRIVA_MINGW_TRIPLE-strip" --strip-unneeded "$binary"
    done
    say "deploy folder $deploy_dir: $(du -sh "$deploy_dir" | cut -f1) in $(find "$deploy_dir" -type f | wc -l) files"
}

main "$@"; exit $?
