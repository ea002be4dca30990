#!/usr/bin/env bash
# Builds the suite and starts it at its menu (SORPEL).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target sorpel dorant vespra pellan mireth >/dev/null
exec build/bin/sorpel
