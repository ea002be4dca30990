#!/usr/bin/env bash
# Builds the suite (Release, in build/ configured exactly as scripts/test.sh
# configures it, so either script can run after the other) and prints one
# table of its speed and memory:
#   - a number text with a fraction, the engine's integer form against
#     std::to_chars (build/bin/bench_numbers);
#   - the crescent engine (Google Benchmark): one evening's sky next to the
#     floor under it, the time of its own libm calls alone on the same
#     arguments (build/bin/bench_sky_floor), and their ratios; one
#     radiocarbon calibration with its curve read (build/bin/bench_radiocarbon);
#     one place lookup with the gazetteer read, the lookup alone, the closest
#     names of an unknown one (build/bin/bench_places), and the peak memory of
#     vorella places;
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
#     crescent (bench/bench_map.sh);
#   - riseset at a place by its zone's name against a fixed offset
#     (bench/bench_zone.sh);
#   - vorella serve under Debian's wrk: requests per second and the 99th
#     percentile at 1 and 64 connections for the year page, the Holy Days
#     feed and API and the map, on one worker and on all (bench/bench_serve.sh);
#   - vorella convert of dates 10^9 years away, answered "too far"
#     (bench/bench_far_years.sh);
#   - the physical model's chance of a sighting: one evening's minute scan,
#     and the 1 degree probability map against the Yallop map, per place and
#     on one core and all (bench/bench_chance.sh);
#   - the thread table of the two long runs: MIRETH's Creation run and
#     QUINTEL's table at 1, 2, 4, 8, 12 and all threads (VORELLA_THREADS),
#     and MIRETH on two CPUs (taskset) against one, measured in interleaved
#     rounds (each round runs every case once, in turn, so the machine's
#     other load weighs on all alike) with the median of the rounds; beside
#     it the Python model of the MIRETH run (bench/mireth_model.py, checked
#     to write the same texts), the writer's own serial time
#     (build/bin/bench_writer), the one-core floor of the run's evenings
#     and the goals of the long runs, each said met or not;
#   - every format of vorella map, holydays and hebrew against the same
#     computation written in none, the memory of the finest map as JSON,
#     calibrations of 1, 100 and 1,000 ages, and QUINTEL's table on two
#     CPUs against one (bench/bench_formats.sh), each goal said met or not.
#
#   scripts/bench.sh            VORELLA_BENCH_RUNS=5 VORELLA_BENCH_ROUNDS=9 scripts/bench.sh
#
# VORELLA_BENCH_MODEL_YEARS=N times the Python model over the first N years
# of the range only and scales its time to the whole range.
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
# Number texts with a fraction (the evening rows' angles, the equinox line's
# Julian Days): the engine's 16 digits in integers against std::to_chars.
build/bin/bench_numbers --benchmark_filter=BM_number_digits_fraction --benchmark_min_time=0.2 \
    --benchmark_repetitions=3 --benchmark_format=csv 2>/dev/null | tail -n +2 >>"$work/engine.csv"
# A place lookup by name, the gazetteer read with it (--place, the place prompt).
build/bin/bench_places --benchmark_min_time=0.2 --benchmark_repetitions=3 --benchmark_format=csv \
    2>/dev/null | tail -n +2 >>"$work/engine.csv"
places_kb=$(/usr/bin/time -f '%M' build/bin/vorella places Mecca 2>&1 >/dev/null | tail -n 1)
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
row "a number text with a fraction: engine / std::to_chars" \
    "$(value_of BM_number_digits_fraction) / $(best_of BM_number_digits_fraction_by_to_chars)"
row "one radiocarbon calibration, reading IntCal20 (well under 10 ms)" "$(best_of BM_calibrate_reading_the_curve)"
row "  reading IntCal20 alone, one pass (goal: well under 1 ms)" "$(best_of BM_read_curve_file)"
row "one place lookup, reading the gazetteer (well under 50 ms)" "$(best_of BM_place_lookup_reading_the_gazetteer)"
row "  the lookup alone / the closest five of an unknown name" \
    "$(best_of BM_place_lookup | cut -d' ' -f1) / $(best_of BM_closest_places)"
row "  peak memory of vorella places Mecca" "${places_kb} kB"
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
# A zone loaded by its name against a fixed offset: one zone file read.
source bench/bench_zone.sh
# vorella serve under wrk: pages, feeds, the API and the map.
source bench/bench_serve.sh
# Years beyond the calculation: answered "too far" at once.
source bench/bench_far_years.sh
# The physical model's chance: one evening's scan, and the probability map
# against the Yallop map.
source bench/bench_chance.sh

# Against the one-core baseline recorded in bench/baseline.txt (measured on
# the development machine before the runs used more than one core).
if [[ -r bench/baseline.txt ]]; then
    baseline() { awk -v key="$1" '$1 == key { print $2 }' bench/baseline.txt; }
    mireth_base=$(baseline mireth_one_core_s)
    quintel_base=$(baseline quintel_one_core_s)
    row "MIRETH all cores against the baseline one-core ${mireth_base} s" "$(ratio "$mireth_base" "$mireth_all_s")"
    row "QUINTEL all cores against the baseline one-core ${quintel_base} s" "$(ratio "$quintel_base" "$quintel_all_s")"
fi

# --- the thread table of the long runs ------------------------------------
rounds=${VORELLA_BENCH_ROUNDS:-7}
load_average() { cut -d' ' -f1-3 /proc/loadavg; }
load_before=$(load_average)
second_cpu=$(taskset -cp $$ 2>/dev/null | sed 's/.*: //' | tr ',' '\n' |
    awk -F- '{ if (NF == 2) for (c = $1; c <= $2; c++) print c; else print $1 }' | sed -n 2p || true)
thread_counts=(1 2 4 8 12)
# One wall time (ms) of a run with its printer in a file of its own.
run_ms() {  # keys launcher... -> ms
    local keys=$1 start end
    shift
    rm -f "$work/table_printer.txt"
    start=$EPOCHREALTIME
    printf '%s' "$keys" | VORELLA_PRINTER="$work/table_printer.txt" "$@" >/dev/null
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", (e - s) * 1000 }'
}
declare -A samples
for _ in $(seq "$rounds"); do
    for program in mireth quintel; do
        if [[ $program == mireth ]]; then
            binary=build/bin/mireth keys=$(mireth_keys -6000 10000)
        else
            binary=build/bin/sorpel keys=$(quintel_keys 1 1000000)
        fi
        for threads in "${thread_counts[@]}"; do
            samples[$program,$threads]+=" $(run_ms "$keys" env VORELLA_THREADS="$threads" "$binary")"
        done
        samples[$program,all]+=" $(run_ms "$keys" env -u VORELLA_THREADS "$binary")"
    done
    if [[ -n $second_cpu ]]; then
        samples[two_cpus,1]+=" $(run_ms "$(mireth_keys -6000 10000)" taskset -c "$first_cpu" env -u VORELLA_THREADS build/bin/mireth)"
        samples[two_cpus,2]+=" $(run_ms "$(mireth_keys -6000 10000)" taskset -c "$first_cpu,$second_cpu" env -u VORELLA_THREADS build/bin/mireth)"
    fi
done
load_after=$(load_average)
median() { tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
median_of() { median <<<"${samples[$1]}"; }

# The Python model of the MIRETH run, over the whole range or its first
# VORELLA_BENCH_MODEL_YEARS years scaled to the whole.
model_years=${VORELLA_BENCH_MODEL_YEARS:-16001}
model_line=$(bench/check_mireth_model.sh -6000 $((-6000 + model_years - 1)) build/bin/mireth)
model_s=$(sed -n 's/.*model \([0-9.]*\) s.*/\1/p' <<<"$model_line")
model_same=$(sed -n 's/.*same texts: \(.*\)$/\1/p' <<<"$model_line")
model_ms=$(awk -v s="$model_s" -v n="$model_years" 'BEGIN { printf "%.0f", s * 1000 * 16001 / n }')

# The writer's own serial time, with all the CPUs (median of its repetitions).
build/bin/bench_writer --benchmark_format=csv 2>/dev/null >"$work/writer.csv"
writer_ms() { awk -F, -v name="\"BM_$1_writer/iterations:1/repeats:7/manual_time_median\"" '$1 == name { printf "%.1f", $3 }' "$work/writer.csv"; }
mireth_writer_ms=$(writer_ms mireth_creation)
quintel_writer_ms=$(writer_ms quintel_table)

# The run's evenings (the rows of its evening tables) and their one-core
# floor: each evening's own sine and cosine calls alone.
rm -f "$work/evenings_printer.txt"
evenings=$(printf '%s' "$(mireth_keys -6000 10000)" | VORELLA_PRINTER="$work/evenings_printer.txt" build/bin/mireth |
    grep -c -E '(Not Visible|Prob\. Not Vis|Prob\. Visible|  Visible)$')
floor_ms=$(awk -v n="$evenings" -v ns="$sine_ns" 'BEGIN { printf "%.1f", n * ns / 1e6 }')

mireth_1=$(median_of mireth,1)
mireth_all=$(median_of mireth,all)
quintel_1=$(median_of quintel,1)
quintel_all=$(median_of quintel,all)
limit_ms=$(awk -v t="$mireth_1" -v c="$all_core_count" -v w="$mireth_writer_ms" 'BEGIN { printf "%.1f", t / c + w }')
fastest() {  # program -> the fastest median among the thread counts
    local program=$1 best="" value
    for threads in "${thread_counts[@]}" all; do
        value=$(median_of "$program,$threads")
        if [[ -z $best ]] || awk -v a="$value" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$value; fi
    done
    echo "$best"
}
verdict() { awk "BEGIN { exit !($1) }" && echo "met" || echo "NOT met"; }

echo
echo "Long runs by threads: the median of $rounds interleaved rounds, wall ms, printed, screen to /dev/null;"
echo "default: VORELLA_THREADS unset, one worker per CPU less those left to the writer and the printer's thread."
echo "Load average (1, 5, 15 min) before: $load_before; after: $load_after; CPUs: $all_core_count."
echo
printf '| %-36s |' "run"
for threads in "${thread_counts[@]}"; do printf ' %7s |' "$threads"; done
printf ' %7s |\n' "default"
printf '|%s|' "$(printf -- '-%.0s' $(seq 38))"
for _ in "${thread_counts[@]}" all; do printf '%s|' "$(printf -- '-%.0s' $(seq 9))"; done
echo
for program in mireth quintel; do
    [[ $program == mireth ]] && label="MIRETH Creation -6000..10000" || label="QUINTEL table 1..1000000"
    printf '| %-36s |' "$label"
    for threads in "${thread_counts[@]}" all; do printf ' %7s |' "$(median_of "$program,$threads")"; done
    echo
    printf '| %-36s |' "  one thread / this"
    for threads in "${thread_counts[@]}" all; do
        printf ' %7s |' "$(ratio "$(median_of "$program,1")" "$(median_of "$program,$threads")")"
    done
    echo
done
echo
row "measure" "result"
printf '|%s|%s|\n' "$(printf -- '-%.0s' $(seq 64))" "$(printf -- '-%.0s' $(seq 20))"
row "Python model of the MIRETH run ($model_years years, scaled)" "$model_ms ms"
row "  model's texts against the program's" "$model_same"
row "  model / MIRETH, default threads" "$(ratio "$model_ms" "$mireth_all")"
row "writer's serial CPU time, MIRETH run, default threads" "$mireth_writer_ms ms"
row "writer's serial CPU time, QUINTEL table, default threads" "$quintel_writer_ms ms"
row "MIRETH evenings; their sine and cosine floor on one core" "$evenings; $floor_ms ms"
row "MIRETH limit: one thread / CPUs + writer" "$limit_ms ms"
if [[ -n $second_cpu ]]; then
    row "MIRETH on CPUs $first_cpu,$second_cpu / on CPU $first_cpu (medians)" \
        "$(ratio "$(median_of two_cpus,1)" "$(median_of two_cpus,2)")"
fi
echo
echo "Goals:"
echo "  no thread count faster than the default by more than 10%:" \
    "MIRETH $(verdict "$(fastest mireth) * 1.1 >= $mireth_all"), QUINTEL $(verdict "$(fastest quintel) * 1.1 >= $quintel_all")"
echo "  MIRETH within 1.5x of its limit ($mireth_all against $limit_ms ms): $(verdict "$mireth_all <= 1.5 * $limit_ms")"
echo "  MIRETH at least 120x the Python model, aim 150x ($(ratio "$model_ms" "$mireth_all")):" \
    "$(verdict "$model_ms >= 120 * $mireth_all"), aim $(verdict "$model_ms >= 150 * $mireth_all")"
echo "  QUINTEL at least 5x its one-thread time ($(ratio "$quintel_1" "$quintel_all")): $(verdict "$quintel_1 >= 5 * $quintel_all")"
if [[ -n $second_cpu ]]; then
    echo "  MIRETH on two CPUs at least 1.85x one ($(ratio "$(median_of two_cpus,1)" "$(median_of two_cpus,2)")):" \
        "$(verdict "$(median_of two_cpus,1) >= 1.85 * $(median_of two_cpus,2)")"
fi

# --- every format against none, calibrations, QUINTEL on two CPUs ----------
source bench/bench_formats.sh
