#!/usr/bin/env bash
# Builds the suite and runs every test. Installs the build tools and test
# libraries from Debian's packages when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
