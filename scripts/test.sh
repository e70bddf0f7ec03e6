#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/asan"
"$root/scripts/install-deps.sh"
# Line tables are enough for sanitizer reports and keep compiling and linking fast; ccache makes
# a rebuild in a fresh checkout cheap (paths are taken relative to the checkout).
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DQ5_SANITIZE=address,undefined >/dev/null
# Q5_JOBS limits the parallel jobs when several builds share the machine.
jobs="${Q5_JOBS:-$(nproc)}"
cmake --build "$build" -j "$jobs"

# Tests never see the user's own settings: give them a home of their own.
export HOME="$build/test-home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_RUNTIME_DIR="$HOME/runtime"
rm -rf "$HOME"; mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 300
