#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the tutor (or, with the
# argument "tallyview", the viewer) in build/play/.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSUMROOM_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

# The build's play folder (the tutor's copy, test folders, clips, help pages) refreshed
# into build/play/, where the user's "userdata.dat" and "results.dat" stay between runs.
play=$PWD/build/play
mkdir -p "$play"
cp -a "$build/play/." "$play/"

bin=$PWD/$build
cd "$play"
case "${1:-sumroom}" in
  tallyview) shift; exec "$bin/tallyview/tallyview" "$@" ;;
  sumroom)   exec ./sumroom ;;
  *)         echo "usage: ./run.sh [tallyview]" >&2; exit 2 ;;
esac
