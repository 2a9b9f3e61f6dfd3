#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when any is missing.
# As root it installs them itself; otherwise it names the commands to run and fails.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config
  libxml2-dev          # the XML DOM on Linux
  libsqlite3-dev       # the stand-in host's model file
  nlohmann-json3-dev   # the simulated DOORS's world file
  libcli11-dev         # the command line's options
  libgtest-dev libgmock-dev  # the tests (their sources also build the Windows tests)
  g++-mingw-w64-x86-64 g++-mingw-w64-i686  # Torvik.dll for 64-bit and 32-bit Windows
  # Wine runs the Windows library's tests, 64-bit and 32-bit side by side; both are installed
  # before any prefix is made, as adding 32-bit Wine later breaks the prefixes made before.
  wine wine64 wine32:i386
  fonts-wine           # the fonts of the dialogs under Wine
  xvfb xauth           # a display for the Windows dialogs under Wine
  clang-14 libfuzzer-14-dev  # the fuzz targets (scripts/fuzz.sh)
  fp-utils             # chmcmd, the help compiler of OVDOORS.chm
  libchm-dev           # reading the built help file back in its test
  wixl msitools        # the Windows Installer packages: wixl writes them, msibuild mends them
  unicode-data         # CaseFolding.txt, from which the build makes the case folding table
  imagemagick          # the screenshots' PNG files (scripts/screenshots.sh)
  openssl              # checks the SQLite amalgamation's package against its pinned integrity
)
# The Windows build takes SQLite's amalgamation from an npm package; any npm will do.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

needs_i386=false
dpkg --print-foreign-architectures | grep -qx i386 || needs_i386=true

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  $needs_i386 && echo "Add the 32-bit architecture first: sudo dpkg --add-architecture i386 && sudo apt-get update" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# 32-bit Wine comes from the i386 architecture. Install it before any Wine prefix is made: a
# prefix made by 64-bit Wine alone does not start once 32-bit Wine is beside it.
$needs_i386 && dpkg --add-architecture i386
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
