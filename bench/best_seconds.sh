# best_seconds COMMAND...: the best wall time in seconds of $runs runs of a
# command, its output dropped. Sourced by the benchmark scripts that time
# whole commands (bench/bench_map.sh, bench/bench_chance.sh).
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
