#!/usr/bin/env bash
# Configures and builds everything in build/ with the release preset (two parallel jobs: the
# machines have two cores).  Arguments go to the build, e.g. --target Zorb32.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release "$@"
