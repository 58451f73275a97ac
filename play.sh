#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it. Arguments go to the game; try --help.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")

"$root/tools/prepare.sh" voidlark >&2
exec "$root/build/voidlark" "$@"
