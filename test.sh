#!/usr/bin/env bash
# Builds everything and runs the tests. ./test.sh sanitize runs them under the address and undefined-behaviour
# sanitizers instead.
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-default}
source scripts/packages.sh
gloptrix_install_packages xvfb xauth locales
gloptrix_comma_locale
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
