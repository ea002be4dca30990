# What the benchmark scripts that time whole commands share
# (bench/bench_*.sh), sourced from the top of the source tree.
#
# bench_alone TARGET...: for a script run alone rather than sourced by
# scripts/bench.sh: builds build/ with the targets and defines what
# scripts/bench.sh would have: runs, row, ratio and one_core.
bench_alone() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j 8 --target "$@" >/dev/null
    runs=${VORELLA_BENCH_RUNS:-3}
    row() { printf '| %-62s | %18s |\n' "$1" "$2"; }
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2fx", a / b; else print "-" }'; }
    local first_cpu
    first_cpu=$(sed -n 's/^Cpus_allowed_list:[[:space:]]*\([0-9]*\).*/\1/p' /proc/self/status)
    if command -v taskset >/dev/null && [[ -n $first_cpu ]]; then
        one_core=(taskset -c "$first_cpu" env -u VORELLA_THREADS)
    else
        one_core=(env VORELLA_THREADS=1)
    fi
}

# best_seconds COMMAND...: the best wall time in seconds of $runs runs of a
# command, its output dropped.
best_seconds() {
    local best="" start end seconds
    for _ in $(seq "$runs"); do
        start=$EPOCHREALTIME
        "$@" >/dev/null
        end=$EPOCHREALTIME
        seconds=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
        if [[ -z $best ]] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$seconds; fi
    done
    echo "$best"
}
