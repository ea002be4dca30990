#!/usr/bin/env bash
# Builds the programs and starts the suite at its menu (SORPEL). Installs
# only what the programs need to build (see scripts/ensure_packages.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
vorella_package_set=build
source scripts/ensure_packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target sorpel dorant vespra pellan mireth >/dev/null
exec build/bin/sorpel
