#!/usr/bin/env bash
# Whole-program benchmark of MIRETH: the Creation section over the years
# -6000 to 10000 with printing on (introduction printed), the screen thrown
# away. Reports the wall time, the peak memory and the printed output.
#
#   bench/bench_mireth.sh [path/to/mireth]
#
# Without an argument it builds and uses build/bin/mireth, configuring
# build/ as scripts/test.sh and scripts/bench.sh do (an existing build/ keeps
# the generator it was made with), so the scripts can run in any order.
# VORELLA_THREADS, when set, is passed on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -ge 1 ]]; then
    program=$1
else
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j "$(nproc)" --target mireth >/dev/null
    program=build/bin/mireth
fi

first_year=-6000
final_year=10000
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
printer=$workdir/printer.txt
# Banner key, Creation section, print with the introduction, the range;
# the end of input then ends the program at the next first-year prompt.
keys=$'\nc\nP\ny\n'"$first_year"$'\n'"$final_year"$'\n'

echo "MIRETH Creation section, years $first_year to $final_year, printing on"
if [[ -x /usr/bin/time ]]; then
    printf '%s' "$keys" | VORELLA_PRINTER=$printer /usr/bin/time -v "$program" >/dev/null 2>"$workdir/time.txt"
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$workdir/time.txt")
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$workdir/time.txt")
    user=$(sed -n 's/.*User time (seconds): //p' "$workdir/time.txt")
    echo "wall time:        $wall (user $user s)"
    echo "peak memory:      $peak kB"
else
    # bash's own clock; the peak memory from /proc while the program runs.
    peak_file=$workdir/peak.txt
    echo 0 >"$peak_file"
    start=$(date +%s.%N)
    printf '%s' "$keys" | VORELLA_PRINTER=$printer "$program" >/dev/null &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        hwm=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$pid/status" 2>/dev/null || true)
        [[ -n $hwm ]] && echo "$hwm" >"$peak_file"
        sleep 0.01
    done
    wait "$pid"
    end=$(date +%s.%N)
    echo "wall time:        $(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }') s"
    echo "peak memory:      $(cat "$peak_file") kB (sampled)"
fi
echo "printed lines:    $(wc -l <"$printer")"
echo "printed years:    $(grep -c '^Vernal Equinox JD:' "$printer")"
echo "printer pages:    $(( $(grep -c $'^\f$' "$printer") + 1 ))"
