#!/usr/bin/env bash
# Builds the Debian package of the suite (programs, manual pages, texts)
# in build/ and checks it with lintian. The package is left in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
vorella_package_set=package
source scripts/ensure_packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
(cd build && cpack -G DEB >/dev/null)
deb=$(ls -t build/vorella_*.deb | head -n 1)
echo "Built $deb"
dpkg-deb --field "$deb"
# Errors fail the script; warnings and notes are shown.
lintian --fail-on error "$deb"
echo "lintian found no errors in $deb"
