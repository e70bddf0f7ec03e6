#!/usr/bin/env bash
# Builds the control program (release build) and starts it. Extra arguments go to the program,
# e.g. a document to open.
#
# --simulator (first argument): also builds the unit simulator, starts it on a free loopback
# TCP port and starts the program on line with it, for this run only (the saved communication
# settings stay as they are). The simulator stops when the program ends.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
simulator=0
if [ "${1:-}" = "--simulator" ]; then
  simulator=1
  shift
fi

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQ5_BUILD_TESTS=OFF >/dev/null
targets=(Q530)
[ "$simulator" = 1 ] && targets+=(q530-unitsim)
# Q5_JOBS limits the parallel jobs when several builds share the machine.
cmake --build "$build" -j "${Q5_JOBS:-$(nproc)}" --target "${targets[@]}"
[ "$simulator" = 1 ] || exec "$build/app/Q530" "$@"

# The simulator prints the address it listens on, "tcp: 127.0.0.1:PORT", as its second line.
announcement="$(mktemp)"
"$build/tools/unitsim/q530-unitsim" --tcp-port 0 --no-serial >"$announcement" &
sim_pid=$!
stop_simulator() {
  kill "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
  rm -f "$announcement"
}
trap stop_simulator EXIT

address=""
for _ in $(seq 100); do
  address="$(sed -n 's/^tcp: //p' "$announcement")"
  [ -n "$address" ] && break
  kill -0 "$sim_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$address" ]; then
  echo "start.sh: the unit simulator did not start" >&2
  exit 1
fi
echo "Simulated unit at $address (kill -USR1 $sim_pid recalls its next memory on its front panel)"
"$build/app/Q530" --connect="$address" "$@"
