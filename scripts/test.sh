#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: the normal build, then a
# second build with AddressSanitizer and UndefinedBehaviorSanitizer (clang)
# that also runs the fuzz targets for a bounded time. Any failure or
# sanitizer report fails the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
lab_install_packages

status=0

lab_build "$BUILD" -DLAB_WERROR=ON
(cd "$BUILD" && ctest --output-on-failure -j "$LAB_JOBS") || status=1

ASAN_BUILD="${LAB_ASAN_BUILD_DIR:-$ROOT/build-asan}"
lab_build "$ASAN_BUILD" -DLAB_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DLAB_SANITIZE=ON -DLAB_FUZZ=ON -DLAB_SMOKE_TESTS=ON -DLAB_BENCH=OFF
(cd "$ASAN_BUILD" && ctest --output-on-failure -j "$LAB_JOBS") || status=1

if ((status)); then
    echo "TESTS FAILED"
else
    echo "ALL TESTS PASSED"
fi
exit $status
