#!/usr/bin/env bash
# Whole-program benchmark of vorella: the Holy Days of the years -6000 to
# 10000 as CSV, computed on one core and on every core, and the same
# results computed without being written (the hidden --format none, which
# computes every year's events and formats nothing).
#
#   bench/bench_vorella.sh [path/to/vorella]
#
# Without an argument it uses build/bin/vorella, building it when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/bin/vorella}
if [[ ! -x $program ]]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build --target vorella
    program=build/bin/vorella
fi

cores=$(nproc)
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

# Seconds of wall time of one run, its standard output kept for comparing.
seconds() {
    local out=$1
    shift
    local start end
    start=$(date +%s.%N)
    "$program" "$@" >"$out"
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

range=(holydays -6000 10000)
one=$(seconds "$workdir/one.csv" "${range[@]}" --format csv --jobs 1)
all=$(seconds "$workdir/all.csv" "${range[@]}" --format csv --jobs "$cores")
compute=$(seconds /dev/null "${range[@]}" --format none --jobs 1)

cmp -s "$workdir/one.csv" "$workdir/all.csv" || { echo "outputs of --jobs 1 and --jobs $cores differ" >&2; exit 1; }

echo "vorella ${range[*]} --format csv ($(($(wc -l <"$workdir/one.csv") - 1)) rows)"
echo "one core:                   $one s"
echo "all $cores cores:               $all s"
echo "speed-up:                   $(awk -v a="$one" -v b="$all" 'BEGIN { printf "%.2f", a / b }')x"
echo "computing only, one core:   $compute s (--format none)"
echo "one core / computing only:  $(awk -v a="$one" -v b="$compute" 'BEGIN { printf "%.2f", a / b }')"
