#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the tutor (or, with the
# argument "tallyview", the viewer) in build/play/.
set -euo pipefail
start=$PWD  # a relative file named to the viewer is relative to where the user stands
# The tutor runs in build/play/: a relative file or folder named in its settings is taken
# from where the user stands too. An absolute, empty or unset one is left as it is.
for setting in SUMROOM_INPUT_SCRIPT SUMROOM_TRACE SUMROOM_SCREENSHOT_DIR; do
  case "${!setting:-}" in
    "" | /*) ;;
    *) export "$setting=$start/${!setting}" ;;
  esac
done
cd "$(dirname "$0")"
tools/install-deps.sh

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSUMROOM_TESTS=OFF >/dev/null
# As many jobs as CMAKE_BUILD_PARALLEL_LEVEL says (the variable cmake itself reads), else every core.
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

# The build's play folder (the tutor's copy, test folders, clips, help pages) refreshed
# into build/play/, where the user's "userdata.dat" and "results.dat" stay between runs.
play=$PWD/build/play
mkdir -p "$play"
cp -a "$build/play/." "$play/"

bin=$PWD/$build
cd "$play"
case "${1:-sumroom}" in
  tallyview)
    shift
    # A file named relative to where ./run.sh was started; a switch's value (-style fusion)
    # is left as it is.
    args=() prev=""
    for a in "$@"; do
      case "$prev:$a" in
        -*:* | *:-* | *:/*) args+=("$a") ;;
        *) args+=("$start/$a") ;;
      esac
      prev=$a
    done
    exec "$bin/tallyview/tallyview" ${args[@]+"${args[@]}"} ;;
  sumroom)
    how="full screen"
    [ "${SUMROOM_WINDOWED:-}" = 1 ] && how="in a window"
    echo "run.sh: starting the tutor (build/play/sumroom) $how; Escape leaves it"
    exec ./sumroom ;;
  *)         echo "usage: ./run.sh [tallyview]" >&2; exit 2 ;;
esac
