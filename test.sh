#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests. Arguments go to ctest; try -R scenario.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

tools/prepare.sh all bench
exec ctest --preset release --parallel "$(nproc)" "$@"
