#!/usr/bin/env bash
# Builds the suite (Release) and prints a short table of its speed and
# memory: the crescent engine (Google Benchmark), whole-program runs of
# MIRETH and QUINTEL with printing on, and the startup time of each program.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
row() { printf '| %-58s | %18s |\n' "$1" "$2"; }

# Engine: real time per iteration from Google Benchmark's CSV.
build/bin/bench_engine --benchmark_format=csv --benchmark_min_time=0.5 2>/dev/null >"$work/engine.csv"
engine_time() {  # name -> "value unit"
    awk -F, -v name="\"$1\"" '$1 == name { printf "%.1f %s", $3, $5 }' "$work/engine.csv"
}

# A whole run: wall time (s) and peak memory (kB) of a program fed with keys.
measure_run() {  # program keys -> "seconds kB"
    printf '%s' "$2" | VORELLA_PRINTER="$work/printer.txt" /usr/bin/time -f '%e %M' -o "$work/time.txt" \
        "$1" >/dev/null
    cat "$work/time.txt"
}

# Startup: mean wall time over 20 starts that end at the first key wait or prompt.
startup_ms() {
    local start end
    start=$(date +%s%N)
    for _ in $(seq 20); do "$1" </dev/null >/dev/null; done
    end=$(date +%s%N)
    echo "$(( (end - start) / 20000000 )) ms"
}

mireth_keys=$'\nc\nP\ny\n-6000\n10000\n'
read -r mireth_s mireth_kb < <(measure_run build/bin/mireth "$mireth_keys")
read -r mireth_short_s mireth_short_kb < <(measure_run build/bin/mireth $'\nc\nP\ny\n-6000\n-5000\n')
quintel_keys=$'10\nP\nT\n1\n1000000\n'
read -r quintel_s quintel_kb < <(measure_run build/bin/sorpel "$quintel_keys")

echo
row "measure" "result"
printf '|%s|%s|\n' "$(printf -- '-%.0s' $(seq 60))" "$(printf -- '-%.0s' $(seq 20))"
row "one evening's sky (compute_evening_sky)" "$(engine_time BM_compute_evening_sky)"
row "one evening table, lunation 1178 (3 evenings)" "$(engine_time BM_run_evening_table)"
row "year start of every year -6000..10000, Jerusalem" "$(engine_time BM_find_year_start_sweep)"
row "MIRETH Creation -6000..10000 printed: wall time" "${mireth_s} s"
row "MIRETH Creation -6000..10000 printed: peak memory" "${mireth_kb} kB"
row "MIRETH Creation -6000..-5000 printed: peak memory" "${mireth_short_kb} kB"
row "QUINTEL table 1..1000000 printed: wall time" "${quintel_s} s"
row "QUINTEL table 1..1000000 printed: peak memory" "${quintel_kb} kB"
for program in sorpel dorant vespra pellan mireth; do
    row "startup of $program (to its first key wait or prompt)" "$(startup_ms build/bin/$program)"
done
