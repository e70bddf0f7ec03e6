#!/usr/bin/env bash
# Builds the transport and simulator tests with ThreadSanitizer in a build dir of their own and
# runs them: the reader threads and the simulator's thread must share nothing unguarded.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/tsan"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQ5_SANITIZE=thread \
  -DQ5_BUILD_BENCH=OFF >/dev/null
# Q5_JOBS limits the parallel jobs when several builds share the machine.
cmake --build "$build" -j "${Q5_JOBS:-$(nproc)}" --target link_tests tools_tests

export HOME="$build/test-home"
rm -rf "$HOME"; mkdir -p "$HOME"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
status=0
for test in "$build/tests/link/link_tests" "$build/tests/tools/tools_tests"; do
  echo "== $(basename "$test")"
  timeout 300 "$test" --gtest_brief=1 || status=1
done
exit $status
