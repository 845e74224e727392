#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in their own folder
# (build-fuzz/) and runs each for the given number of seconds over a copy of
# its committed seed corpus (tests/fuzz/corpus/<target>/), so the inputs a
# run finds never land in the repository. A crash, a sanitizer report or a
# broken property of any target fails the script; the input that caused it
# is kept in build-fuzz/findings/<target>/ and its path printed.
# Usage: tests/fuzz/run-fuzzers.sh <seconds per target> [target...]
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:?usage: tests/fuzz/run-fuzzers.sh <seconds per target> [target...]}
shift
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "❌ Seconds per target must be a whole number above 0, not '$seconds'" >&2
  exit 2
fi

corpus_root=tests/fuzz/corpus
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for dir in "$corpus_root"/*/; do
    targets+=("$(basename "$dir")")
  done
fi

build_dir=build-fuzz
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_CXX_COMPILER=clang++ -DKESTRIVA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build_dir" --target "${targets[@]}" --parallel "$(nproc)"

# Throw-away home, settings, data, cache and temp folders, as for every test.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
  XDG_CACHE_HOME=$scratch/cache XDG_RUNTIME_DIR=$scratch/runtime TMPDIR=$scratch/tmp
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$TMPDIR"
mkdir -m 700 "$XDG_RUNTIME_DIR"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

findings_root=$PWD/$build_dir/findings
failed=()
for target in "${targets[@]}"; do
  seeds=$corpus_root/$target
  if [ ! -d "$seeds" ]; then
    echo "❌ No seed corpus for $target in $seeds" >&2
    exit 2
  fi
  corpus=$scratch/corpus/$target
  findings=$findings_root/$target
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  cp -R "$seeds"/. "$corpus"/
  echo "Fuzzing $target for ${seconds} s"
  # A target may have a dictionary of tokens beside its source.
  options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/")
  if [ -f "tests/fuzz/$target.dict" ]; then
    options+=(-dict="tests/fuzz/$target.dict")
  fi
  log=$findings/last-run.log
  if "$build_dir/tests/fuzz/$target" "${options[@]}" "$corpus" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$log" || true
  else
    failed+=("$target")
    tail -n 60 "$log" >&2
    echo "❌ $target failed; the input and the whole log are in $findings/" >&2
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "❌ Fuzz targets that failed: ${failed[*]}" >&2
  echo "   Once fixed, add the input to $corpus_root/<target>/ so it is tried on every run." >&2
  exit 1
fi
echo "✅ Every fuzz target ran ${seconds} s without a finding"
