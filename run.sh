#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the tutor (or, with the
# argument "tallyview", the viewer) in build/play/.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh

build=build/release
play=$PWD/build/play
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSUMROOM_TESTS=OFF -DSUMROOM_PLAY_DIR="$play" >/dev/null
cmake --build "$build" -j"$(nproc)"

bin=$PWD/$build
mkdir -p "$play"
cd "$play"
case "${1:-sumroom}" in
  tallyview) shift; exec "$bin/tallyview/tallyview" "$@" ;;
  # The copy in the play folder, when the build leaves one, finds its test folders beside it.
  sumroom)   if [ -x ./sumroom ]; then exec ./sumroom; else exec "$bin/sumroom/sumroom"; fi ;;
  *)         echo "usage: ./run.sh [tallyview]" >&2; exit 2 ;;
esac
