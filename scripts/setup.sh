#!/usr/bin/env bash
# Installs the Debian packages that are missing (nothing when all are there)
# and builds everything into build/ (only what changed). Sourced by run.sh and
# test.sh.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${LAB_BUILD_DIR:-$ROOT/build}"
# Parallel jobs of the builds and of CTest: all the cores this may use.
LAB_JOBS="${LAB_JOBS:-$(nproc)}"

lab_install_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < "$ROOT/scripts/packages.txt"
    if ((${#missing[@]})); then
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        echo "Installing: ${missing[*]}"
        $sudo apt-get update
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
    # The Russian locale, for trying the programs and the number formats.
    if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf8$'; then
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        if [[ -f /etc/locale.gen ]]; then
            $sudo sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
            grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
            $sudo locale-gen >/dev/null || true
        fi
    fi
}

# lab_build DIR [cmake options...]: configures once (again whenever options
# are given, so that a tree made before keeps up with them), then builds
# incrementally.
lab_build() {
    local dir="$1"; shift
    if [[ ! -f "$dir/build.ninja" || $# -gt 0 ]]; then
        cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
    fi
    cmake --build "$dir" --parallel "$LAB_JOBS"
}
