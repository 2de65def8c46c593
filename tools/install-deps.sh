#!/usr/bin/env bash
# Installs the Debian packages the build, the content generator and the tests need, only
# when one is missing. Quiet on success.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev
  libgl-dev libgl1-mesa-dri libegl-dev libegl-mesa0 mesa-utils-bin
  qt6-base-dev libqt6printsupport6 qt6-qpa-plugins
  libgtest-dev googletest
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libpng-dev  # extra: the condensed bold face
  espeak-ng sox
  xvfb xauth
  poppler-utils
  dosfstools exfatprogs exfat-fuse  # FAT images the settings tests mount
  acl                               # setfacl: the tests of files that keep their ACL
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
log=$(mktemp)
if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "install-deps: could not install: ${missing[*]}" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
