#!/usr/bin/env bash
# Builds the suite and runs every test. Installs the build tools, the test
# libraries and the tools and references the tests use when they are
# missing (see scripts/ensure_packages.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
vorella_package_set=test
source scripts/ensure_packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
