#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need,
# and any further packages named as arguments. Does nothing, quietly, when
# they are all present.
set -euo pipefail

packages=(
    cmake g++ make
    qt6-base-dev qt6-base-private-dev
    pasmo
    fonts-urw-base35 fonts-roboto-unhinted
    desktop-file-utils appstream shared-mime-info libglib2.0-bin
    dpkg-dev git
    qt6-qpa-plugins xvfb xauth openbox xdotool dbus-daemon at-spi2-core python3-pyatspi orca
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
