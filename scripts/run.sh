#!/usr/bin/env bash
# Sets up, builds and starts one program: reliabilitylab (default),
# channelplanlab or coursebook.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
program="${1:-reliabilitylab}"
case "$program" in
    reliabilitylab|channelplanlab|coursebook) ;;
    *) echo "usage: $0 [reliabilitylab|channelplanlab|coursebook]" >&2; exit 2 ;;
esac
lab_install_packages
lab_build "$BUILD"
# The programs find their data in the current directory.
cd "$BUILD/run"
exec "./$program"
