#!/usr/bin/env bash
# Years beyond the calculation, as rows of scripts/bench.sh's table (or
# alone): `vorella convert` of a date a thousand million years from the
# present, Gregorian and Creation, either side, which the engine answers
# "too far" at once, with the wall time and the peak memory of each (the
# worst of the four); the goal is 10 ms and 16 MB, the cost of starting
# the program and nothing more (a walk of year starts back from such a
# year once took seconds and gigabytes).
#
#   bench/bench_far_years.sh
#
# Sourced by scripts/bench.sh, it uses that script's row; alone it builds
# build/ and defines it itself.
set -euo pipefail

if [[ -z ${BASH_SOURCE[1]:-} ]]; then
    cd "$(dirname "$0")/.."
    source bench/timing.sh
    bench_alone vorella
fi

far_worst_ms=0 far_worst_kb=0 far_statuses=""
for far_date in "--gregorian=1000000000-01-01" "--gregorian=-1000000000-01-01" "--creation=1/1/1000004004" \
    "--creation=1/1/-999995996"; do
    far_start=$EPOCHREALTIME
    far_status=0
    /usr/bin/time -f '%M' -o "${TMPDIR:-/tmp}/vorella_far_kb.$$" build/bin/vorella convert "$far_date" \
        >/dev/null 2>&1 || far_status=$?
    far_ms=$(awk -v s="$far_start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.2f", (e - s) * 1000 }')
    far_kb=$(tail -n 1 "${TMPDIR:-/tmp}/vorella_far_kb.$$")
    rm -f "${TMPDIR:-/tmp}/vorella_far_kb.$$"
    far_statuses+="$far_status"
    far_worst_ms=$(awk -v a="$far_worst_ms" -v b="$far_ms" 'BEGIN { print (b > a) ? b : a }')
    (( far_kb > far_worst_kb )) && far_worst_kb=$far_kb
done
far_goal=$(awk -v t="$far_worst_ms" -v m="$far_worst_kb" 'BEGIN { print (t <= 10 && m <= 16384) ? "met" : "NOT met" }')
row "vorella convert, years +-10^9 (status $far_statuses): worst wall time" "$far_worst_ms ms"
row "  its peak memory (goal 10 ms, 16 MB: $far_goal)" "$far_worst_kb kB"
