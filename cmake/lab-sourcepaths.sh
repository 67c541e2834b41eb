#!/usr/bin/env bash
# lab-sourcepaths.sh MAP COMMAND...
# Runs a compiler command and passes its messages on with the include roots'
# links replaced by the source folders they stand for (MAP: a sed script),
# so that an error in a header names the header's source file. The status is
# the command's.
map=$1
shift
if [[ ! -r $map ]]; then
    exec "$@"
fi
set -o pipefail
{ "$@" 2>&1 1>&3 3>&- | sed -f "$map" 1>&2; } 3>&1
