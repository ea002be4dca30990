#!/usr/bin/env bash
# Builds the programs and starts the suite at its menu (SORPEL). Installs
# only what the programs need to build (see scripts/ensure_packages.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
vorella_package_set=build
source scripts/ensure_packages.sh
# The menu, every program it starts, and vorella, which the README's
# examples run (tests/start_command_check.sh checks them against the menu).
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target sorpel dorant wyster mireth brennik vespra pellan oskel nurval zethro vorella >/dev/null
exec build/bin/sorpel
