#!/usr/bin/env bash
# Builds the game and plays it. Options go to the game: ./run.sh --size 540x960
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
gloptrix_install_packages
cmake --preset default >/dev/null
cmake --build --preset default --target gloptrix
exec build/gloptrix "$@"
