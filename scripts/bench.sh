#!/usr/bin/env bash
# Builds the suite (Release, in build/ configured exactly as scripts/test.sh
# configures it, so either script can run after the other) and prints one
# table of its speed and memory:
#   - the crescent engine (Google Benchmark): one evening's sky next to the
#     floor under it, the time of its own libm calls alone on the same
#     arguments (build/bin/bench_sky_floor), and their ratios; one
#     radiocarbon calibration with its curve read (build/bin/bench_radiocarbon);
#   - whole-program runs with printing on, each on one core and on all the
#     cores this process may use: the MIRETH Creation run over -6000..10000
#     and the QUINTEL table of a million years: best wall time of several
#     runs, the one-core / all-core ratio, peak memory of the full run and of
#     a short one (memory stays flat in the number of years), and whether
#     both printer files are identical;
#   - a year's page (vorella calendar): built and written as HTML in the
#     program (Google Benchmark, build/bin/bench_year_page), and the whole
#     command's wall time;
#   - the startup time of each program, in tenths of a millisecond;
#   - the crescent map of one evening at 1 and 0.5 degree, on one core and on
#     all, and the cost of one of its places against one evening of vorella
#     crescent (bench/bench_map.sh).
#
#   scripts/bench.sh            VORELLA_BENCH_RUNS=5 scripts/bench.sh
#
# One core is `taskset` to the first CPU this process may use (the programs
# then start no worker threads); without taskset, VORELLA_THREADS=1.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" >/dev/null

runs=${VORELLA_BENCH_RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
row() { printf '| %-62s | %18s |\n' "$1" "$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }'; }

# --- the engine and its floor ---------------------------------------------
# The engine and the floor run by turns, three rounds of three repetitions
# each, and each measure keeps its best real time: the machine's other load
# then weighs on both alike.
for _ in 1 2 3; do
    for program in bench_engine bench_sky_floor; do
        build/bin/$program --benchmark_min_time=0.2 --benchmark_repetitions=3 --benchmark_format=csv \
            2>/dev/null | tail -n +2 >>"$work/engine.csv"
    done
done
build/bin/bench_year_page --benchmark_repetitions=3 --benchmark_format=csv 2>/dev/null | tail -n +2 >>"$work/engine.csv"
best_of() {  # name -> "value unit"
    awk -F, -v name="\"$1\"" '$1 == name && (best == "" || $3 < best) { best = $3; unit = $5 }
        END { printf "%.1f %s", best, unit }' "$work/engine.csv"
}
value_of() { best_of "$1" | cut -d' ' -f1; }
calls_of() {  # floor benchmark -> calls per evening, its counter after the fixed columns
    awk -F, -v name="\"$1\"" '$1 == name { printf "%.0f", $11; exit }' "$work/engine.csv"
}
# One radiocarbon calibration, the IntCal20 file read with it (OSKEL, vorella calibrate).
build/bin/bench_radiocarbon --benchmark_min_time=0.2 --benchmark_repetitions=3 --benchmark_format=csv \
    2>/dev/null | tail -n +2 >>"$work/engine.csv"
sky_ns=$(value_of BM_compute_evening_sky)
sine_ns=$(value_of BM_evening_sky_sine_cosine_floor)
libm_ns=$(value_of BM_evening_sky_libm_floor)

# --- whole runs -----------------------------------------------------------
first_cpu=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*\([0-9]*\).*/\1/p' /proc/self/status)
if command -v taskset >/dev/null && [[ -n $first_cpu ]]; then
    one_core=(taskset -c "$first_cpu" env -u VORELLA_THREADS)
    one_core_words="taskset -c $first_cpu"
else
    one_core=(env VORELLA_THREADS=1)
    one_core_words="VORELLA_THREADS=1"
fi
all_cores=(env -u VORELLA_THREADS)
all_core_count=$(nproc)

# Best wall time (s) and largest peak memory (kB) of $runs runs of a program
# fed with keys; the printer file of the last run is kept as $4.
measure_run() {  # launcher-name program keys printer-copy -> "seconds kB"
    local -n launcher=$1
    local best="" peak=0 start end seconds kb
    for _ in $(seq "$runs"); do
        rm -f "$work/printer.txt"
        start=$EPOCHREALTIME
        printf '%s' "$3" | VORELLA_PRINTER="$work/printer.txt" /usr/bin/time -f '%M' -o "$work/memory.txt" \
            "${launcher[@]}" "$2" >/dev/null
        end=$EPOCHREALTIME
        seconds=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
        kb=$(tail -n 1 "$work/memory.txt")
        if [[ -z $best ]] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
        (( kb > peak )) && peak=$kb
    done
    cp "$work/printer.txt" "$4"
    echo "$best $peak"
}

mireth_keys() { printf '\nc\nP\ny\n%s\n%s\n' "$1" "$2"; }
quintel_keys() { printf '10\nP\nT\n%s\n%s\n' "$1" "$2"; }

read -r mireth_one_s mireth_one_kb < <(measure_run one_core build/bin/mireth "$(mireth_keys -6000 10000)" "$work/mireth_one.txt")
read -r mireth_all_s mireth_all_kb < <(measure_run all_cores build/bin/mireth "$(mireth_keys -6000 10000)" "$work/mireth_all.txt")
read -r _ mireth_short_one_kb < <(measure_run one_core build/bin/mireth "$(mireth_keys -6000 -5000)" "$work/short.txt")
read -r _ mireth_short_all_kb < <(measure_run all_cores build/bin/mireth "$(mireth_keys -6000 -5000)" "$work/short.txt")
read -r quintel_one_s quintel_one_kb < <(measure_run one_core build/bin/sorpel "$(quintel_keys 1 1000000)" "$work/quintel_one.txt")
read -r quintel_all_s quintel_all_kb < <(measure_run all_cores build/bin/sorpel "$(quintel_keys 1 1000000)" "$work/quintel_all.txt")
read -r _ quintel_short_one_kb < <(measure_run one_core build/bin/sorpel "$(quintel_keys 1 10000)" "$work/short.txt")
read -r _ quintel_short_all_kb < <(measure_run all_cores build/bin/sorpel "$(quintel_keys 1 10000)" "$work/short.txt")
same_printing() { cmp -s "$1" "$2" && echo "identical" || echo "DIFFERENT"; }

# A year's page written by the command: best wall time of 20 runs, in
# milliseconds with one decimal (startup and the file's write included).
page_ms() {
    local best="" start end
    for _ in $(seq 20); do
        start=$EPOCHREALTIME
        build/bin/vorella calendar "$@" -o "$work/page"
        end=$EPOCHREALTIME
        best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = (e - s) * 1000; if (b != "" && b < t) t = b; printf "%.1f", t }')
    done
    echo "$best ms"
}

# Startup: mean wall time over 50 starts that end at the first key wait or
# prompt (end of input), in milliseconds with one decimal.
startup_ms() {
    local start end
    start=$EPOCHREALTIME
    for _ in $(seq 50); do "$1" </dev/null >/dev/null; done
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f ms", (e - s) * 1000 / 50 }'
}

echo
echo "One core: $one_core_words. All cores: $all_core_count. Engine: best of 9 repetitions."
echo "Wall times: the best of $runs runs; peak memory: the largest."
echo
row "measure" "result"
printf '|%s|%s|\n' "$(printf -- '-%.0s' $(seq 64))" "$(printf -- '-%.0s' $(seq 20))"
row "one evening's sky (compute_evening_sky)" "$(best_of BM_compute_evening_sky)"
row "  its $(calls_of BM_evening_sky_sine_cosine_floor) sine and cosine calls alone, same arguments (floor)" \
    "$(best_of BM_evening_sky_sine_cosine_floor)"
row "  its $(calls_of BM_evening_sky_libm_floor) libm calls alone (also tan, atan)" \
    "$(best_of BM_evening_sky_libm_floor)"
row "  evening sky / sine and cosine floor" "$(ratio "$sky_ns" "$sine_ns")"
row "  evening sky / libm floor" "$(ratio "$sky_ns" "$libm_ns")"
row "one evening table, lunation 1178 (3 evenings)" "$(best_of BM_run_evening_table)"
row "year start of every year -6000..10000, Jerusalem" "$(best_of BM_find_year_start_sweep)"
row "one radiocarbon calibration, reading IntCal20 (well under 10 ms)" "$(best_of BM_calibrate_reading_the_curve)"
row "MIRETH Creation -6000..10000 printed, one core: wall time" "${mireth_one_s} s"
row "MIRETH Creation -6000..10000 printed, all cores: wall time" "${mireth_all_s} s"
row "  one core / all cores" "$(ratio "$mireth_one_s" "$mireth_all_s")"
row "  peak memory, one core / all cores" "${mireth_one_kb} / ${mireth_all_kb} kB"
row "  peak memory of -6000..-5000, one core / all cores" "${mireth_short_one_kb} / ${mireth_short_all_kb} kB"
row "  printer file, one core against all cores" "$(same_printing "$work/mireth_one.txt" "$work/mireth_all.txt")"
row "QUINTEL table 1..1000000 printed, one core: wall time" "${quintel_one_s} s"
row "QUINTEL table 1..1000000 printed, all cores: wall time" "${quintel_all_s} s"
row "  one core / all cores" "$(ratio "$quintel_one_s" "$quintel_all_s")"
row "  peak memory, one core / all cores" "${quintel_one_kb} / ${quintel_all_kb} kB"
row "  peak memory of 1..10000, one core / all cores" "${quintel_short_one_kb} / ${quintel_short_all_kb} kB"
row "  printer file, one core against all cores" "$(same_printing "$work/quintel_one.txt" "$work/quintel_all.txt")"
row "a year's page, records to HTML (2026; 31, a Julian year)" \
    "$(best_of BM_year_page_html/2026 | cut -d' ' -f1) / $(best_of BM_year_page_html/31)"
row "vorella calendar 2026 -o FILE: wall time (HTML / SVG)" "$(page_ms 2026) / $(page_ms 2026 --format svg)"
for program in sorpel dorant vespra pellan mireth; do
    row "startup of $program (to its first key wait or prompt)" "$(startup_ms build/bin/$program)"
done
# The crescent map of one evening: its wall times and its cost per place.
source bench/bench_map.sh

# Against the one-core baseline recorded in bench/baseline.txt (measured on
# the development machine before the runs used more than one core).
if [[ -r bench/baseline.txt ]]; then
    baseline() { awk -v key="$1" '$1 == key { print $2 }' bench/baseline.txt; }
    mireth_base=$(baseline mireth_one_core_s)
    quintel_base=$(baseline quintel_one_core_s)
    row "MIRETH all cores against the baseline one-core ${mireth_base} s" "$(ratio "$mireth_base" "$mireth_all_s")"
    row "QUINTEL all cores against the baseline one-core ${quintel_base} s" "$(ratio "$quintel_base" "$quintel_all_s")"
fi
