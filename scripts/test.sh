#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the release build,
# then the whole suite again under AddressSanitizer and UBSan (build-asan/), so that a
# memory fault fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2)
cmake --preset asan >/dev/null
cmake --build build-asan -j2
ctest --preset asan
