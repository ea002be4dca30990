#!/usr/bin/env bash
# The crescent map's speed, as rows of scripts/bench.sh's table (or alone):
#   - vorella map of one evening at 1 degree (65,160 places) and at 0.5
#     degree (259,920), computed without being written (--format none), on
#     one core and on all cores: the best wall time of several runs;
#   - the cost of one place of the map (the 1 degree map on one thread,
#     divided by its places) against one evening of vorella crescent at one
#     place (its own track of the sun and moon, both skies' judgement), from
#     build/bin/bench_crescent_map;
#   - the size of the picture (SVG) at both steps.
#
#   bench/bench_map.sh            VORELLA_BENCH_RUNS=5 bench/bench_map.sh
#
# Sourced by scripts/bench.sh, it uses that script's row, ratio, runs and
# one_core; alone it builds build/ and defines them itself.
set -euo pipefail

if [[ -z ${BASH_SOURCE[1]:-} ]]; then
    cd "$(dirname "$0")/.."
    source bench/timing.sh
    bench_alone vorella bench_crescent_map
else
    source bench/timing.sh
fi

map_work=$(mktemp -d)
[[ -z ${BASH_SOURCE[1]:-} ]] && trap 'rm -rf "$map_work"' EXIT
map_date=2024-04-09

for step in 1 0.5; do
    one=$(best_seconds "${one_core[@]}" build/bin/vorella map "$map_date" --step "$step" --format none)
    all=$(best_seconds env -u VORELLA_THREADS build/bin/vorella map "$map_date" --step "$step" --format none)
    row "map of one evening at $step degree, one core: wall time" "$one s"
    row "map of one evening at $step degree, all cores: wall time" "$all s"
    row "  one core / all cores" "$(ratio "$one" "$all")"
    build/bin/vorella map "$map_date" --step "$step" -o "$map_work/map.svg"
    row "  its picture (SVG)" "$(( $(stat -c %s "$map_work/map.svg") / 1024 )) KB"
done

build/bin/bench_crescent_map --benchmark_format=csv 2>/dev/null | tail -n +2 >"$map_work/map.csv"
map_time_of() { awk -F, -v name="\"$1" 'index($1, name) == 1 { print $3; exit }' "$map_work/map.csv"; }
evening_us=$(map_time_of BM_one_crescent_evening)
map_ms=$(map_time_of BM_evening_map_one_thread)
places=$(( 181 * 361 ))  # the grid and its east edge
place_us=$(awk -v ms="$map_ms" -v n="$places" 'BEGIN { printf "%.2f", ms * 1000 / n }')
row "one vorella crescent evening (its own track, both skies)" "$(printf '%.1f' "$evening_us") us"
row "one place of the 1 degree map, one thread" "$place_us us"
row "  one evening / one place of the map" "$(ratio "$evening_us" "$place_us")"
rm -rf "$map_work"
