#!/usr/bin/env bash
# ./run.sh started from a folder of the user's: a file or folder named relative to it, in
# the tutor's settings or to the viewer, reaches the program as a path from that folder,
# although the programs run in build/play/; the build takes as many jobs as
# CMAKE_BUILD_PARALLEL_LEVEL says, else one a core. A copy of run.sh runs over stand-ins for
# install-deps, cmake and the two programs, which write down what they were given.
# Arguments: the source tree, a scratch folder.
set -euo pipefail
root=$1 work=$2
tree=$work/tree caller=$work/caller seen=$work/seen.txt built=$work/built.txt
rm -rf "$work"
mkdir -p "$tree/tools" "$tree/build/release/play" "$tree/build/release/tallyview" "$work/bin" "$caller"
cp "$root/run.sh" "$tree/"

printf '#!/bin/sh\nexit 0\n' >"$tree/tools/install-deps.sh"
cat >"$work/bin/cmake" <<STUB
#!/bin/sh
[ "\$1" = --build ] && echo "\$@" >"$built"
exit 0
STUB
cat >"$tree/build/release/play/sumroom" <<STUB
#!/usr/bin/env bash
{
  echo "in \$PWD"
  for v in SUMROOM_INPUT_SCRIPT SUMROOM_TRACE SUMROOM_SCREENSHOT_DIR; do
    if [ -n "\${!v+set}" ]; then echo "\$v=\${!v}"; else echo "\$v unset"; fi
  done
} >"$seen"
STUB
cat >"$tree/build/release/tallyview/tallyview" <<STUB
#!/bin/sh
printf '%s\n' "in \$PWD" "\$@" >"$seen"
STUB
chmod +x "$tree/tools/install-deps.sh" "$work/bin/cmake" "$tree/build/release/play/sumroom" \
         "$tree/build/release/tallyview/tallyview"

# check NAME FILE EXPECTED COMMAND...: runs COMMAND from the caller's folder with the stubs
# first on PATH, and compares what the stubs wrote to FILE with EXPECTED.
check() {
  local name=$1 file=$2 expected=$3
  shift 3
  rm -f "$file"
  if ! (cd "$caller" && PATH="$work/bin:$PATH" "$@" >/dev/null); then
    echo "FAIL $name: run.sh failed"
    failed=1
    return
  fi
  local got
  got=$(cat "$file" 2>/dev/null || true)
  if [ "$got" != "$expected" ]; then
    echo "FAIL $name"
    diff <(echo "$expected") <(echo "$got") || true
    failed=1
  fi
}

play=$tree/build/play
failed=0
# case NAME EXPECTED [VAR=value ...] [-- run.sh's arguments]: the caller's settings are
# these alone; EXPECTED is what the program was given, one line each.
case_() {
  local name=$1 expected=$2 settings=()
  shift 2
  while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  check "$name" "$seen" "$expected" env -u SUMROOM_INPUT_SCRIPT -u SUMROOM_TRACE -u SUMROOM_SCREENSHOT_DIR \
    ${settings[@]+"${settings[@]}"} "$tree/run.sh" "$@"
}

case_ "relative settings are taken from the caller's folder" \
  "in $play
SUMROOM_INPUT_SCRIPT=$caller/myscript.txt
SUMROOM_TRACE=$caller/logs/trace.txt
SUMROOM_SCREENSHOT_DIR=$caller/my shots" \
  SUMROOM_INPUT_SCRIPT=myscript.txt SUMROOM_TRACE=logs/trace.txt "SUMROOM_SCREENSHOT_DIR=my shots"

case_ "a setting above the caller's folder, the others unset" \
  "in $play
SUMROOM_INPUT_SCRIPT=$caller/../script.txt
SUMROOM_TRACE unset
SUMROOM_SCREENSHOT_DIR unset" \
  SUMROOM_INPUT_SCRIPT=../script.txt

case_ "absolute and empty settings stay as they are" \
  "in $play
SUMROOM_INPUT_SCRIPT=/srv/scripts/a.txt
SUMROOM_TRACE=
SUMROOM_SCREENSHOT_DIR=/srv/shots" \
  SUMROOM_INPUT_SCRIPT=/srv/scripts/a.txt SUMROOM_TRACE= SUMROOM_SCREENSHOT_DIR=/srv/shots

case_ "the viewer's file from the caller's folder, a switch's value as it is" \
  "in $play
-style
fusion
$caller/old/results.dat" \
  -- tallyview -style fusion old/results.dat

# jobs NAME EXPECTED [VAR=value]: the build's arguments when ./run.sh starts the tutor.
jobs() {
  local name=$1 expected=$2
  shift 2
  check "$name" "$built" "$expected" env -u CMAKE_BUILD_PARALLEL_LEVEL "$@" "$tree/run.sh"
}

jobs "the build takes as many jobs as CMAKE_BUILD_PARALLEL_LEVEL says" \
  "--build build/release -j2" CMAKE_BUILD_PARALLEL_LEVEL=2
jobs "the build takes every core when it is not set" "--build build/release -j$(nproc)"
jobs "the build takes every core when it is empty" "--build build/release -j$(nproc)" CMAKE_BUILD_PARALLEL_LEVEL=

exit $failed
