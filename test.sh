#!/usr/bin/env bash
# Builds everything and runs the tests. ./test.sh sanitize runs them under the address and undefined-behaviour
# sanitizers instead.
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-default}
source scripts/packages.sh
gloptrix_install_packages xvfb xauth xdotool locales
gloptrix_comma_locale
# The store tests also run against a throwaway PostgreSQL cluster on loopback, stopped when this script ends.
source scripts/postgres-test-cluster.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# The window's own tests need a display: without one, a virtual one stands in.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x2400x24" ctest --preset "$preset"
else
    ctest --preset "$preset"
fi
