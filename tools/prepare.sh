#!/usr/bin/env bash
# Installs the packages that are missing, and builds the given targets into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t packages < <(sed 's/#.*//' packages.txt | xargs -n 1)

is_debian_12() {
    [[ -r /etc/os-release ]] && (source /etc/os-release && [[ ${ID:-} == debian && ${VERSION_ID:-} == 12 ]])
}

install_missing() {
    local package missing=() as_root=()
    for package in "${packages[@]}"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    echo "Installing ${missing[*]}"
    if ((EUID != 0)); then
        command -v sudo >/dev/null || { echo "That takes root, and there is no sudo here." >&2 && exit 1; }
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

if is_debian_12; then
    install_missing
elif [[ ! -f build/build.ninja ]]; then
    echo "This is not Debian 12, so nothing is installed for you. Voidlark needs your system's counterparts of:"
    echo "${packages[*]}" | fold -s -w 100
fi

[[ -f build/build.ninja ]] || cmake --preset release
cmake --build build --target "$@"
