#!/usr/bin/env bash
# Builds the game and its other programs, and plays it. Options go to the game: ./run.sh --size 540x960
set -euo pipefail
# The game runs where it was called from, so that relative paths given to it (--home, --db) mean what they say.
caller=$PWD
repository=$(cd "$(dirname "$0")" && pwd)
cd "$repository"
source scripts/packages.sh
gloptrix_install_packages
cmake --preset default >/dev/null
cmake --build --preset default --target gloptrix gloptrix-db gloptrix-drive gloptrix-bench
cd "$caller"
exec "$repository/build/gloptrix" "$@"
