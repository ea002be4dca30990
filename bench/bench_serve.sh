#!/usr/bin/env bash
# vorella serve under load, with Debian's wrk, as a section of
# scripts/bench.sh's report (or alone): for the year page, the Holy Days
# feed, the Holy Days API and the map of an evening, the requests per
# second and the 99th-percentile latency at 1 connection and at 64, the
# server on one worker and on every core, each run VORELLA_BENCH_SERVE_SECONDS
# long (default 3); and the goals: a year page well under 10 ms, the map
# well under a second, and more requests per second with more workers.
#
#   bench/bench_serve.sh            VORELLA_BENCH_SERVE_SECONDS=10 bench/bench_serve.sh
#
# Sourced by scripts/bench.sh; alone it builds build/ itself.
set -euo pipefail

if [[ -z ${BASH_SOURCE[1]:-} ]]; then
    cd "$(dirname "$0")/.."
    source bench/timing.sh
    bench_alone vorella
fi

serve_bench() {
    if ! command -v wrk >/dev/null; then
        echo "vorella serve: wrk is not installed (scripts/ensure_packages.sh installs it); left out"
        return 0
    fi
    local seconds=${VORELLA_BENCH_SERVE_SECONDS:-3}
    local all_cores
    all_cores=$(nproc)
    local paths=("/year/2026" "/feeds/holydays.ics" "/api/holydays?year=2026" "/map/2024-04-09")
    local log
    log=$(mktemp)

    # One run of wrk: "requests/s p99-ms".
    serve_load() {  # url connections
        local threads=$(( $2 < 4 ? $2 : 4 ))
        wrk -t "$threads" -c "$2" -d "${seconds}s" --latency "$1" >"$log" 2>&1 || true
        awk '
            /Requests\/sec:/ { rps = $2 }
            $1 == "99%" { v = $2; unit = v; sub(/[0-9.]+/, "", unit); sub(/[a-z]+$/, "", v)
                          ms = unit == "us" ? v / 1000 : unit == "s" ? v * 1000 : unit == "m" ? v * 60000 : v }
            END { printf "%.0f %.2f\n", rps, ms }' "$log"
    }

    echo
    echo "vorella serve (wrk, ${seconds} s a run; requests/s and 99th-percentile latency):"
    printf '| %-26s | %-20s | %-20s | %-20s |\n' "path" "1 conn, $all_cores workers" "64 conns, 1 worker" \
        "64 conns, $all_cores workers"
    printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 28))" "$(printf -- '-%.0s' $(seq 22))" \
        "$(printf -- '-%.0s' $(seq 22))" "$(printf -- '-%.0s' $(seq 22))"
    declare -A result
    local workers
    for workers in 1 "$all_cores"; do
        local out
        out=$(mktemp)
        build/bin/vorella serve --port 0 --threads "$workers" >"$out" 2>&1 &
        local server=$!
        local tries=0
        until grep -q "listening on" "$out" || (( ++tries > 100 )); do sleep 0.05; done
        local base
        base=$(sed -n 's|.*listening on \(http://[^ ]*\)/ .*|\1|p' "$out")
        local path
        for path in "${paths[@]}"; do
            [[ $workers == "$all_cores" ]] && result["$path,1"]=$(serve_load "$base$path" 1)
            result["$path,64,$workers"]=$(serve_load "$base$path" 64)
        done
        kill -TERM "$server"
        wait "$server" || true
        rm -f "$out"
    done
    rm -f "$log"
    serve_cell() { set -- $1; printf '%7s/s %7s ms' "$1" "$2"; }
    for path in "${paths[@]}"; do
        printf '| %-26s | %20s | %20s | %20s |\n' "$path" "$(serve_cell "${result[$path,1]}")" \
            "$(serve_cell "${result[$path,64,1]}")" "$(serve_cell "${result[$path,64,$all_cores]}")"
    done
    serve_verdict() { awk "BEGIN { exit !($1) }" && echo "met" || echo "NOT MET"; }
    local year_p99 map_p99 year_one year_all
    year_p99=$(echo "${result[/year/2026,1]}" | cut -d' ' -f2)
    map_p99=$(echo "${result[/map/2024-04-09,1]}" | cut -d' ' -f2)
    year_one=$(echo "${result[/year/2026,64,1]}" | cut -d' ' -f1)
    year_all=$(echo "${result[/year/2026,64,$all_cores]}" | cut -d' ' -f1)
    echo "Goals:"
    echo "  a year page well under 10 ms (p99 at 1 connection $year_p99 ms): $(serve_verdict "$year_p99 < 5")"
    echo "  the map well under a second (p99 at 1 connection $map_p99 ms): $(serve_verdict "$map_p99 < 500")"
    echo "  throughput grows with workers (year page, 64 connections: $year_one/s on 1, $year_all/s on $all_cores):" \
        "$(serve_verdict "$year_all > 2 * $year_one")"
}

serve_bench
