#!/usr/bin/env bash
# The physical model's chance of a sighting, as rows of scripts/bench.sh's
# table (or alone):
#   - one evening's minute scan at one place, on a track already made
#     (build/bin/bench_crescent_sighting);
#   - the 1 degree map with --criterion probability against today's Yallop
#     map, computed without being written (--format none), on one core and
#     on all cores: the best wall time of several runs; and per place on one
#     thread.
#
#   bench/bench_chance.sh            VORELLA_BENCH_RUNS=5 bench/bench_chance.sh
#
# Sourced by scripts/bench.sh, it uses that script's row, ratio, runs and
# one_core; alone it builds build/ and defines them itself.
set -euo pipefail

if [[ -z ${BASH_SOURCE[1]:-} ]]; then
    cd "$(dirname "$0")/.."
    source bench/timing.sh
    bench_alone vorella bench_crescent_sighting bench_crescent_map
else
    source bench/timing.sh
fi

chance_work=$(mktemp -d)
chance_date=2024-04-09


build/bin/bench_crescent_sighting --benchmark_format=csv 2>/dev/null | tail -n +2 >"$chance_work/chance.csv"
build/bin/bench_crescent_map --benchmark_format=csv --benchmark_filter=BM_evening_map_one_thread 2>/dev/null |
    tail -n +2 >>"$chance_work/chance.csv"
chance_time_of() { awk -F, -v name="\"$1" 'index($1, name) == 1 { print $3; exit }' "$chance_work/chance.csv"; }
scan_us=$(chance_time_of BM_sighting_chance_one_evening)
row "one evening's chance (minute scan, London, 63 min)" "$(printf '%.1f' "$scan_us") us"
places=$(( 181 * 361 ))  # the grid and its east edge
yallop_ms=$(chance_time_of BM_evening_map_one_thread)
chance_ms=$(chance_time_of BM_probability_map_one_thread)
row "one place of the 1 degree map, one thread: Yallop / probability" \
    "$(awk -v a="$yallop_ms" -v b="$chance_ms" -v n="$places" 'BEGIN { printf "%.2f / %.2f us", a * 1000 / n, b * 1000 / n }')"
for criterion in yallop probability; do
    one=$(best_seconds "${one_core[@]}" build/bin/vorella map "$chance_date" --criterion "$criterion" --format none)
    all=$(best_seconds env -u VORELLA_THREADS build/bin/vorella map "$chance_date" --criterion "$criterion" --format none)
    row "map at 1 degree, --criterion $criterion: one core / all cores" "$one / $all s"
done
rm -rf "$chance_work"
