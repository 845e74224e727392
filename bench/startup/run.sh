#!/usr/bin/env bash
# Start-up benchmark: the program against a bare Qt window with six empty
# tabs, both from the start of the process to the first painted frame.
#
#   bench/startup/run.sh [runs]       times and resident memory, runs pairs
#                                     (default 10), interleaved
#   bench/startup/run.sh --callgrind  instructions of one run of each under
#                                     valgrind's callgrind; with
#                                     KESTRIVA_BENCH_CALLGRIND_OUT=<folder>
#                                     the profiles are copied there
#
# Both executables (bench_startup_program, bench_startup_bare) come from the
# build folder build-tests, or from KESTRIVA_BENCH_BUILD. That build must
# have its download addresses on the loopback, as build-tests is configured,
# or left as placeholders: the program under measurement then reaches no
# network. The script refuses any other build.
#
# Each run starts on a private Xvfb display with the openbox window manager,
# with HOME, XDG_* and TMPDIR in a throw-away folder and a fresh settings
# store, so the program starts from its defaults (the default theme). The
# font and other caches stay for the whole session, as on a user's desktop.
# One unrecorded pair goes first to warm the disk cache.
#
# The script installs nothing; it names the Debian packages it misses.
set -euo pipefail

SCREEN="1280x1024x24"
WAIT_STEPS=600 # of 0.05 s: 30 s for the display and the window manager

# Prints the usage at the top of this file and exits with $1.
usage() {
    sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit "$1"
}

mode="times"
runs=10
case "${1:-}" in
"") ;;
--callgrind) mode=callgrind ;;
-h | --help) usage 0 ;;
*[!0-9]* | 0) usage 2 ;;
*) runs=$1 ;;
esac

repo=$(cd "$(dirname "$0")/../.." && pwd)
build=${KESTRIVA_BENCH_BUILD:-$repo/build-tests}
program=$build/bench/bench_startup_program
bare=$build/bench/bench_startup_bare

missing=()
need() { command -v "$1" >/dev/null 2>&1 || missing+=("$1 (Debian: $2)"); }
need Xvfb xvfb
need openbox openbox
need xprop x11-utils
[ "$mode" = callgrind ] && need valgrind valgrind
if [ ${#missing[@]} -gt 0 ]; then
    printf '❌ Missing: %s\n' "${missing[@]}" >&2
    exit 1
fi

for exe in "$program" "$bare"; do
    if [ ! -x "$exe" ]; then
        echo "❌ $exe is not built: cmake --build $build --target bench_startup_program bench_startup_bare" >&2
        exit 1
    fi
done

# Every download address of the build must be on the loopback or a
# placeholder (a build with a placeholder makes no such download).
cache=$build/CMakeCache.txt
if [ ! -f "$cache" ]; then
    echo "❌ $cache is missing: cannot tell where the program would connect" >&2
    exit 1
fi
while IFS= read -r line; do
    address=${line#*=}
    case "$address" in
    http://127.0.0.1:* | *KESTRIVA_*_ID*) ;;
    *)
        echo "❌ This build would connect to $address (${line%%:*}); use a build with loopback addresses such as build-tests" >&2
        exit 1
        ;;
    esac
done < <(grep -E '^KESTRIVA_[A-Z_]*URL:' "$cache")

root=$(mktemp -d "${TMPDIR:-/tmp}/kestriva-startup.XXXXXX")
server_pids=()
cleanup() {
    local i
    for ((i = ${#server_pids[@]} - 1; i >= 0; i--)); do
        kill "${server_pids[i]}" 2>/dev/null || true
        wait "${server_pids[i]}" 2>/dev/null || true
    done
    rm -rf "$root"
}
trap cleanup EXIT

# Starts Xvfb on a random display number and prints the number; the server
# itself reports through -displayfd whether it could listen on it, since
# other sessions may hold numbers whose lock files this one cannot see.
start_display() {
    local number step
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        number=$((RANDOM % 3900 + 100))
        : >"$root/displayfd"
        Xvfb ":$number" -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp -noreset \
            3>"$root/displayfd" >/dev/null 2>>"$root/xvfb.log" &
        local pid=$!
        for ((step = 0; step < WAIT_STEPS; step++)); do
            # The number and the newline come in two writes.
            [ "$(tail -c1 "$root/displayfd" | wc -l)" -eq 1 ] && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        if [ "$(tr -d '[:space:]' <"$root/displayfd")" = "$number" ] && kill -0 "$pid" 2>/dev/null; then
            server_pids+=("$pid")
            DISPLAY_NUMBER=$number
            return 0
        fi
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    echo "❌ Xvfb found no free display; its log: $root/xvfb.log" >&2
    cat "$root/xvfb.log" >&2
    return 1
}

start_window_manager() {
    local step
    openbox --sm-disable >"$root/openbox.log" 2>&1 &
    server_pids+=("$!")
    for ((step = 0; step < WAIT_STEPS; step++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    echo "❌ openbox did not start" >&2
    cat "$root/openbox.log" >&2
    return 1
}

start_display
export DISPLAY=":$DISPLAY_NUMBER"
start_window_manager

session=$root/session
mkdir -p "$session/home" "$session/cache" "$session/runtime"
chmod 700 "$session/runtime"
path=$PATH

# Runs executable $1 in a clean environment with a fresh settings store and
# prints its output (the probe's line); $2 is a file for its debug output,
# and any further arguments a command to run it under (valgrind). The start
# time is taken in the subshell just before it becomes the executable, and
# passed on for the probe.
run_clean() {
    local exe=$1 log=$2 run_root
    shift 2
    run_root=$(mktemp -d "$root/run.XXXXXX")
    mkdir -p "$run_root/config" "$run_root/data" "$run_root/tmp"
    (
        cd "$run_root"
        for name in $(compgen -e); do
            unset "$name" 2>/dev/null || true
        done
        export PATH=$path DISPLAY=":$DISPLAY_NUMBER" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb
        export HOME=$session/home XDG_CACHE_HOME=$session/cache XDG_RUNTIME_DIR=$session/runtime
        export XDG_CONFIG_HOME=$run_root/config XDG_DATA_HOME=$run_root/data TMPDIR=$run_root/tmp
        export KESTRIVA_BENCH_EXEC_US=${EPOCHREALTIME//[!0-9]/}
        exec "$@" "$exe" 2>"$log"
    )
}

# Prints the value of field $1 in the probe's line $2.
field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2"; }

probe_line() {
    local name=$1 exe=$2 line
    shift 2
    line=$(run_clean "$exe" "$root/$name.log" "$@" | grep '^first_paint_ms=' || true)
    if [ -z "$line" ]; then
        echo "❌ $name printed no figures; its debug output:" >&2
        cat "$root/$name.log" >&2
        return 1
    fi
    echo "$line"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

if [ "$mode" = callgrind ]; then
    echo "Instructions from process start to the first painted frame (callgrind, one run each)"
    declare -A collected
    for name in program bare; do
        exe=$program
        [ "$name" = bare ] && exe=$bare
        probe_line "$name" "$exe" valgrind --tool=callgrind --log-file="$root/$name.valgrind.log" \
            --callgrind-out-file="$root/$name.callgrind.out" >/dev/null
        # With no session bus, D-Bus forks at start to launch one, and
        # callgrind reports each process;
        # the total is the one of the process that ran the command.
        log=$root/$name.valgrind.log
        pid=$(sed -n 's/^==\([0-9]*\)== Command:.*/\1/p' "$log" | head -n1)
        collected[$name]=$(sed -n "s/^==$pid== Collected : \\([0-9]*\\).*/\\1/p" "$log")
        if [ -z "${collected[$name]}" ]; then
            echo "❌ callgrind gave no total for $name:" >&2
            cat "$log" >&2
            exit 1
        fi
    done
    # Kept for callgrind_annotate when asked for.
    if [ -n "${KESTRIVA_BENCH_CALLGRIND_OUT:-}" ]; then
        mkdir -p "$KESTRIVA_BENCH_CALLGRIND_OUT"
        cp "$root"/*.callgrind.out* "$KESTRIVA_BENCH_CALLGRIND_OUT"/
    fi
    awk -v p="${collected[program]}" -v b="${collected[bare]}" 'BEGIN {
        printf "  program      %8.1f M instructions\n", p / 1e6
        printf "  bare window  %8.1f M instructions\n", b / 1e6
        printf "  ratio        %8.2f\n", p / b }'
    exit 0
fi

echo "Start to first painted frame on display :$DISPLAY_NUMBER ($SCREEN, openbox), $runs runs each, interleaved"
probe_line program "$program" >/dev/null
probe_line bare "$bare" >/dev/null

printf '%-6s %12s %12s %7s %14s %14s\n' run "program ms" "bare ms" ratio "program MiB" "bare MiB"
table=$root/table
: >"$table"
for ((run = 1; run <= runs; run++)); do
    # The order alternates, so neither side always runs on the cache the
    # other left.
    if ((run % 2)); then
        p=$(probe_line program "$program")
        b=$(probe_line bare "$bare")
    else
        b=$(probe_line bare "$bare")
        p=$(probe_line program "$program")
    fi
    pm=$(field first_paint_ms "$p")
    bm=$(field first_paint_ms "$b")
    pk=$(field vmrss_kib "$p")
    bk=$(field vmrss_kib "$b")
    row=$(awk -v pm="$pm" -v bm="$bm" -v pk="$pk" -v bk="$bk" \
        'BEGIN { printf "%.1f %.1f %.2f %.1f %.1f", pm, bm, pm / bm, pk / 1024, bk / 1024 }')
    echo "$row" >>"$table"
    read -r c1 c2 c3 c4 c5 <<<"$row"
    printf '%-6s %12s %12s %7s %14s %14s\n' "$run" "$c1" "$c2" "$c3" "$c4" "$c5"
done

medians=()
for column in 1 2 3 4 5; do
    medians+=("$(awk -v c="$column" '{ print $c }' "$table" | median)")
done
printf '%-6s %12.1f %12.1f %7.2f %14.1f %14.1f\n' median "${medians[@]}"
echo "Windows: program $(field window "$p"), bare $(field window "$b"); start taken at $(field start "$p")"
