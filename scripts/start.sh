#!/usr/bin/env bash
# Builds the control program (release build) and starts it. Extra arguments go to the program,
# e.g. a document to open.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQ5_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build/release" --target Q530
exec "$root/build/release/app/Q530" "$@"
