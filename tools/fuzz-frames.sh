#!/usr/bin/env bash
# Fuzzes the link's frame receiver, parser and answer handling with libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer. Not part of CI: run it by hand.
#   tools/fuzz-frames.sh [runs] [seconds]   (default 1000000 inputs, at most 1800 s)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/fuzz"
runs="${1:-1000000}"
seconds="${2:-1800}"
cxx="${CXX_FUZZ:-clang++-14}"
mkdir -p "$out/corpus"

"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root/platform" -I"$root/model" -I"$root/link" -I"$root/tools/unitsim" \
  "$root/tools/fuzz/FrameFuzz.cpp" \
  "$root"/link/LinkFrame.cpp "$root"/link/LinkBlockTable.cpp "$root"/link/CCommLink.cpp \
  "$root"/link/CCommLamp.cpp "$root"/model/Crc16.cpp "$root"/model/PackedParamRecord.cpp \
  "$root"/platform/TickSource.cpp "$root"/platform/FakeClock.cpp \
  "$root"/tools/unitsim/ArrayLinkStore.cpp \
  -o "$out/frame_fuzz"

# Seeds: a variant byte, then length-prefixed answers (levels, a trim block answer, a
# change list, a busy frame), so the fuzzer starts from frames the engine accepts.
seed() { printf "$2" > "$out/corpus/$1"; }
seed levels '\x02\x10\x7e\xff\x03\x00\x23\x01\x01\xe2\x04\x00\x7f\x12\x34\x7e'
seed fan '\x00\x0c\x7e\xff\x03\x00\x23\x00\x01\xe3\x00\x16\xbb\x7e'
seed busy '\x01\x0c\x7e\xff\x03\x00\x23\x80\x01\xe3\x00\x00\x00\x7e'

ASAN_OPTIONS="detect_leaks=1" "$out/frame_fuzz" -runs="$runs" -max_total_time="$seconds" -max_len=2048 -print_final_stats=1 \
  "$out/corpus" 2>&1 | tail -n 25
