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
  -I"$root/platform" -I"$root/model" -I"$root/model/store" -I"$root/model/unit" -I"$root/model/undo" \
  -I"$root/link" -I"$root/tools/unitsim" \
  "$root/tools/fuzz/FrameFuzz.cpp" \
  "$root"/link/*.cpp "$root"/model/*.cpp "$root"/model/*/*.cpp "$root"/platform/*.cpp \
  "$root"/tools/unitsim/ArrayLinkStore.cpp \
  -o "$out/frame_fuzz"

# Seeds: a variant byte, then length-prefixed answers (levels, a trim block answer, a
# change list, a busy frame), so the fuzzer starts from frames the engine accepts.
# A chunk with bit 7 of its first byte set is framed by the harness (control byte, then
# 2 x (header & 0x7F) payload bytes), so the seeds also hold well-formed answers.
seed() { printf "$2" > "$out/corpus/$1"; }
seed levels '\x02\x10\x7e\xff\x03\x00\x23\x01\x01\xe2\x04\x00\x7f\x12\x34\x7e'
seed fan '\x00\x0c\x7e\xff\x03\x00\x23\x00\x01\xe3\x00\x16\xbb\x7e'
seed busy '\x01\x0c\x7e\xff\x03\x00\x23\x80\x01\xe3\x00\x00\x00\x7e'
seed framed '\x02\x82\x00\xe3\x01\x80\x00\x83\x00\xe2\x04\x01\x7f\x00\x10\x85\x20\x93\x08\x00\x05\x02\x12\x34\x56\x00\x00'
seed change '\x02\x82\x00\xf0\x02\xa2\xff\x82\x80\xe3\x00\x00\x00\x82\x00\xe0\x04\x20\x00'

log="$out/fuzz.log"
ASAN_OPTIONS="detect_leaks=1" "$out/frame_fuzz" -runs="$runs" -max_total_time="$seconds" -max_len=2048 \
  -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus" >"$log" 2>&1 && status=0 || status=$?
tail -n 12 "$log"
exit "$status"
