#!/usr/bin/env bash
# Loading a zone by name, as rows of scripts/bench.sh's table (or alone):
# `vorella riseset 2024 6` at Stockholm by its name (the zone tables' place,
# Europe/Stockholm with its daylight saving time) against the same place on
# the fixed clock +01:00, in interleaved rounds (each round runs both, so the
# machine's other load weighs on both alike), the median of each; the goal is
# the name within 1.5x of the offset, for the zone library reads the asked
# zone's file only.
#
#   bench/bench_zone.sh            VORELLA_BENCH_ZONE_ROUNDS=101 bench/bench_zone.sh
#
# Sourced by scripts/bench.sh, it uses that script's row and ratio; alone it
# builds build/ and defines them itself.
set -euo pipefail

if [[ -z ${BASH_SOURCE[1]:-} ]]; then
    cd "$(dirname "$0")/.."
    source bench/timing.sh
    bench_alone vorella
fi

zone_rounds=${VORELLA_BENCH_ZONE_ROUNDS:-51}
by_name=(build/bin/vorella riseset 2024 6 --place Stockholm)
by_offset=(build/bin/vorella riseset 2024 6 --lat 59.3333 --lon 18.05 --zone +01:00)

# Wall time of one run, in milliseconds.
zone_run_ms() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", (e - s) * 1000 }'
}
median_ms() { sort -g | awk '{ t[NR] = $1 } END { printf "%.2f", NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }

zone_named_times=() zone_offset_times=()
for _ in $(seq "$zone_rounds"); do
    zone_named_times+=("$(zone_run_ms "${by_name[@]}")")
    zone_offset_times+=("$(zone_run_ms "${by_offset[@]}")")
done
zone_named_ms=$(printf '%s\n' "${zone_named_times[@]}" | median_ms)
zone_offset_ms=$(printf '%s\n' "${zone_offset_times[@]}" | median_ms)
zone_goal=$(awk -v n="$zone_named_ms" -v o="$zone_offset_ms" 'BEGIN { print (n <= 1.5 * o) ? "met" : "NOT met" }')

row "riseset 2024 6 --place Stockholm (median of $zone_rounds)" "$zone_named_ms ms"
row "riseset 2024 6 at Stockholm, --zone +01:00 (median)" "$zone_offset_ms ms"
row "  by name / by offset (goal within 1.5x: $zone_goal)" "$(ratio "$zone_named_ms" "$zone_offset_ms")"
