#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quillmere need, when
# any is missing. Runs apt-get as root, or through sudo. Every name is a real package, never a
# virtual one: dpkg never reports a virtual package as installed, so apt would run on every start.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6opengl6-dev qt6-serialport-dev
  libgl1-mesa-dev libxkbcommon-dev
  libhunspell-dev hunspell-en-us libmythes-dev mythes-en-us
  libxxhash-dev
  fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  poppler-utils xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
