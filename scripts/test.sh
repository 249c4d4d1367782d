#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   test.sh             normal build (folder build/)
#   test.sh --sanitize  the same tests built with AddressSanitizer and UBSan (build-asan/)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
dir=build
opts=()
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  opts=(-DCORVANET_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
"$root/scripts/build.sh" "$dir" "${opts[@]}"
cd "$root/$dir"
ctest --output-on-failure --parallel "$(nproc)"
