#!/usr/bin/env bash
# Runs the tests that hold keys and arrows through a real X server, each case RUNS times (20 by
# default) while every core of the machine is kept busy, and prints how many runs of each case
# were clean. Q5_PARALLEL runs (default half the cores) go at once, each with an X server of its
# own. Usage: tools/held-gestures-under-load.sh [RUNS] [GTEST_FILTER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/asan"
runs="${1:-20}"
filter="${2:-*HeldOnTheDesktop.*:*HeldOnABusyMachine.*:*HeldAcrossRetryOnTheDesktop.*}"
"$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DQ5_SANITIZE=address,undefined >/dev/null
cmake --build "$build" -j "${Q5_JOBS:-$(nproc)}" --target blockviews_desktop_tests
binary="$build/tests/blocks/blockviews_desktop_tests"

export HOME="$build/load-home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_RUNTIME_DIR="$HOME/runtime"
rm -rf "$HOME"; mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Every core busy for as long as the script runs; the loops are ended by their ids.
spinners=()
for _ in $(seq "$(nproc)"); do
  sh -c 'while :; do :; done' &
  spinners+=($!)
done
trap 'kill "${spinners[@]}" 2>/dev/null || true' EXIT

mapfile -t cases < <("$binary" --gtest_list_tests --gtest_filter="$filter" |
  awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
logs="$HOME/logs"
mkdir -p "$logs"
one_run() { # run number, test name
  local log="$logs/$(echo "$2" | tr '/' '_').$1"
  if timeout 600 "$binary" --gtest_brief=1 --gtest_filter="$2" >"$log" 2>&1; then
    echo "clean $2"
  else
    echo "failed $2 (run $1, log $log)"
  fi
}
export -f one_run
export binary logs
results="$HOME/results"
for run in $(seq "$runs"); do
  for test in "${cases[@]}"; do echo "$run $test"; done
done | xargs -P "${Q5_PARALLEL:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}" -L 1 bash -c 'one_run "$0" "$1"' >"$results"

grep '^failed' "$results" || true
echo "Under load ($(nproc) busy loops), clean runs of $runs:"
status=0
for test in "${cases[@]}"; do
  clean=$(grep -cxF "clean $test" "$results" || true)
  echo "  $test: $clean of $runs"
  [ "$clean" -eq "$runs" ] || status=1
done
exit $status
