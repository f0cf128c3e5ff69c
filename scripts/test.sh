#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test:
# first the release build by gcc (build-ci/), then the whole suite again built by clang under
# AddressSanitizer and UBSan (build-asan/), so that both compilers build every commit and a
# memory fault fails the run, together with every fuzz target once over its seeds, so that an
# input that once stopped a target stays fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
for preset in ci asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
