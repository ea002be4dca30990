#!/usr/bin/env bash
# Every format at the speed of its answer, as rows of scripts/bench.sh's
# table (or alone):
#   - vorella map of one evening at 1 degree, holydays -6000..10000 (and
#     1..9999, the years iCalendar holds) and hebrew 1..9999, in every
#     format and computed without being written (--format none), each
#     format against none (goal: within 1.5x);
#   - the peak memory of the 0.25 degree map as JSON (goal: under 50 MB);
#   - vorella calibrate of 1, 100 and 1,000 ages as JSON: wall time and
#     peak memory (goals: 1,000 ages about ten times 100, memory flat; one
#     age under 3 ms as a whole command);
#   - QUINTEL's printed table 1..1000000 on two CPUs against one (taskset;
#     goal: at least 1.85x; MIRETH's is in the thread table).
# Wall times are medians of interleaved rounds (each round runs every case
# once, in turn, so the machine's other load weighs on all alike), with the
# load average before and after beside them; peak memory is the largest of
# three runs by GNU time.
#
#   bench/bench_formats.sh            VORELLA_BENCH_ROUNDS=9 bench/bench_formats.sh
#
# Sourced by scripts/bench.sh, it uses that script's row, ratio and work
# folder; alone it builds build/ and defines them itself.
set -euo pipefail

if [[ -z ${BASH_SOURCE[1]:-} ]]; then
    cd "$(dirname "$0")/.."
    source bench/timing.sh
    bench_alone vorella sorpel
fi

formats_work=$(mktemp -d)
[[ -z ${BASH_SOURCE[1]:-} ]] && trap 'rm -rf "$formats_work"' EXIT
formats_rounds=${VORELLA_BENCH_ROUNDS:-7}
formats_load() { cut -d' ' -f1-3 /proc/loadavg; }
formats_verdict() { awk "BEGIN { exit !($1) }" && echo "met" || echo "NOT met"; }
formats_median() {
    tr ' ' '\n' | sed '/^$/d' | sort -g |
        awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One wall time (ms) of a command, its output to /dev/null.
formats_ms() {
    local start end
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", (e - s) * 1000 }'
}

# The cases of a round: a name and its command line.
declare -A formats_case
for format in none text csv json; do
    formats_case[map,$format]="build/bin/vorella map 2024-04-09 --format $format"
    formats_case[holydays,$format]="build/bin/vorella holydays -6000 10000 --format $format"
done
for format in none text csv json ics; do
    formats_case[hebrew,$format]="build/bin/vorella hebrew 1 9999 --format $format"
done
for format in none ics; do
    formats_case[holydays_ics,$format]="build/bin/vorella holydays 1 9999 --format $format"
done
python3 -c "print(' '.join(f'{2000 + (i * 37) % 8000} {20 + i % 9}' for i in range(100)))" >"$formats_work/ages100"
python3 -c "print(' '.join(f'{2000 + (i * 37) % 8000} {20 + i % 9}' for i in range(1000)))" >"$formats_work/ages1000"
formats_case[calibrate,1]="build/bin/vorella calibrate 2450 25 --format json"
formats_case[calibrate,100]="build/bin/vorella calibrate $(cat "$formats_work/ages100") --format json"
formats_case[calibrate,1000]="build/bin/vorella calibrate $(cat "$formats_work/ages1000") --format json"

# QUINTEL's printed table on the first CPU this process may use, and on
# the first two.
formats_cpus=$(taskset -cp $$ 2>/dev/null | sed 's/.*: //' | tr ',' '\n' |
    awk -F- '{ if (NF == 2) for (c = $1; c <= $2; c++) print c; else print $1 }' | head -n 2 | paste -sd, || true)
quintel_table_ms() {  # cpus -> ms
    local start end
    rm -f "$formats_work/quintel_printer.txt"
    start=$EPOCHREALTIME
    printf '10\nP\nT\n1\n1000000\n' | VORELLA_PRINTER="$formats_work/quintel_printer.txt" \
        taskset -c "$1" env -u VORELLA_THREADS build/bin/sorpel >/dev/null
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", (e - s) * 1000 }'
}

declare -A formats_samples
formats_load_before=$(formats_load)
for _ in $(seq "$formats_rounds"); do
    for key in "${!formats_case[@]}"; do
        # shellcheck disable=SC2086  # the command line is split into words on purpose
        formats_samples[$key]+=" $(formats_ms ${formats_case[$key]})"
    done
    if [[ $formats_cpus == *,* ]]; then
        formats_samples[quintel,1]+=" $(quintel_table_ms "${formats_cpus%%,*}")"
        formats_samples[quintel,2]+=" $(quintel_table_ms "$formats_cpus")"
    fi
done
formats_load_after=$(formats_load)
formats_of() { formats_median <<<"${formats_samples[$1]}"; }

# Peak memory (kB), the largest of three runs.
formats_peak_kb() {
    local peak=0 kb
    for _ in 1 2 3; do
        /usr/bin/time -f '%M' -o "$formats_work/memory.txt" "$@" >/dev/null
        kb=$(tail -n 1 "$formats_work/memory.txt")
        (( kb > peak )) && peak=$kb
    done
    echo "$peak"
}
map_fine_kb=$(formats_peak_kb build/bin/vorella map 2024-04-09 --step 0.25 --format json)
# shellcheck disable=SC2086
calibrate_1_kb=$(formats_peak_kb ${formats_case[calibrate,1]})
# shellcheck disable=SC2086
calibrate_1000_kb=$(formats_peak_kb ${formats_case[calibrate,1000]})

echo
echo "Every format against --format none: medians of $formats_rounds interleaved rounds, wall ms."
echo "Load average (1, 5, 15 min) before: $formats_load_before; after: $formats_load_after."
echo
row "measure" "result"
printf '|%s|%s|\n' "$(printf -- '-%.0s' $(seq 64))" "$(printf -- '-%.0s' $(seq 20))"
formats_rows() {  # group label formats...
    local group=$1 label=$2 none format value
    shift 2
    none=$(formats_of "$group,none")
    row "$label, none" "$none ms"
    for format in "$@"; do
        value=$(formats_of "$group,$format")
        row "  $format / none (goal 1.5x, $(formats_verdict "$value <= 1.5 * $none"))" \
            "$value ms, $(ratio "$value" "$none")"
    done
}
formats_rows map "vorella map 2024-04-09, 1 degree" text csv json
formats_rows holydays "vorella holydays -6000 10000" text csv json
formats_rows holydays_ics "vorella holydays 1 9999" ics
formats_rows hebrew "vorella hebrew 1 9999" text csv json ics
row "map, 0.25 degree, json: peak memory (goal < 50 MB, $(formats_verdict "$map_fine_kb < 50 * 1024"))" \
    "$map_fine_kb kB"
calibrate_1=$(formats_of calibrate,1)
calibrate_100=$(formats_of calibrate,100)
calibrate_1000=$(formats_of calibrate,1000)
row "vorella calibrate, 1 age (goal under 3 ms, $(formats_verdict "$calibrate_1 < 3"))" "$calibrate_1 ms"
row "vorella calibrate, 100 ages" "$calibrate_100 ms"
row "vorella calibrate, 1,000 ages" "$calibrate_1000 ms"
row "  1,000 ages / 100 ages (goal about 10x, $(formats_verdict "$calibrate_1000 <= 12 * $calibrate_100"))" \
    "$(ratio "$calibrate_1000" "$calibrate_100")"
row "  peak memory, 1 / 1,000 ages (goal flat, $(formats_verdict "$calibrate_1000_kb <= 1.5 * $calibrate_1_kb"))" \
    "$calibrate_1_kb / $calibrate_1000_kb kB"
if [[ $formats_cpus == *,* ]]; then
    quintel_1=$(formats_of quintel,1)
    quintel_2=$(formats_of quintel,2)
    row "QUINTEL table 1..1000000 printed, CPU ${formats_cpus%%,*} / CPUs $formats_cpus" "$quintel_1 / $quintel_2 ms"
    row "  one CPU / two CPUs (goal 1.85x, $(formats_verdict "$quintel_1 >= 1.85 * $quintel_2"))" \
        "$(ratio "$quintel_1" "$quintel_2")"
fi
rm -rf "$formats_work"
