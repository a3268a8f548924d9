#!/usr/bin/env bash
# Makes the Debian package of Tessary and Glyphon in dist/: a Release build
# in build-package/ installed under /usr, packed by CPack's DEB generator, and
# checked with lintian.
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-shlibdeps works out the package's dependencies from its programs.
scripts/install-deps.sh dpkg-dev lintian
build=build-package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUARNIX_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr --log-level=WARNING
cmake --build "$build" --parallel "$(nproc)" -- --no-print-directory --quiet
mkdir -p dist
(cd "$build" && cpack -G DEB -B "$PWD/../dist" >/dev/null)
rm -rf dist/_CPack_Packages
package=$(ls dist/quarnix-tools_*.deb)
# lintian exits non-zero on an error; warnings and notes are printed and explained in the README.
lintian --tag-display-limit 0 "$package"
echo "Made $package"
