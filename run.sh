#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the tutor (or, with the
# argument "tallyview", the viewer) in build/play/.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSUMROOM_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

cd "$build/play"
case "${1:-sumroom}" in
  tallyview) shift; exec ../tallyview/tallyview "$@" ;;
  sumroom)   exec ../sumroom/sumroom ;;
  *)         echo "usage: ./run.sh [tallyview]" >&2; exit 2 ;;
esac
