#!/usr/bin/env bash
# Compares the Python model of MIRETH's Creation run (bench/mireth_model.py)
# with the program: the screen from the run header to the last year, and
# the printer file, of a run printed without its introduction.
#
#   bench/check_mireth_model.sh [FIRST FINAL [path/to/mireth]]
#
# Defaults: the years -6000 to 10000 and build/bin/mireth. Prints the time
# of each and whether both texts are the same; exits 1 when they differ.
set -euo pipefail
cd "$(dirname "$0")/.."
first=${1:--6000}
final=${2:-10000}
program=${3:-build/bin/mireth}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start=$EPOCHREALTIME
printf '\nc\nP\nn\n%s\n%s\n' "$first" "$final" | VORELLA_PRINTER="$work/program.printer" "$program" >"$work/program.full"
middle=$EPOCHREALTIME
python3 bench/mireth_model.py "$first" "$final" "$work/model.printer" >"$work/model.screen"
end=$EPOCHREALTIME

# The run's screen: from the header that follows the last screen clear up
# to the next first-year prompt.
awk 'BEGIN { RS = "\f" } { page = $0 } END { printf "%s", page }' "$work/program.full" |
    sed '/^Enter first year of run /,$d' >"$work/program.screen"

same=yes
cmp -s "$work/program.screen" "$work/model.screen" || { same=no; echo "screens differ:"; diff "$work/program.screen" "$work/model.screen" | head -20; }
cmp -s "$work/program.printer" "$work/model.printer" || { same=no; echo "printer files differ:"; diff "$work/program.printer" "$work/model.printer" | head -20; }
awk -v s="$start" -v m="$middle" -v e="$end" -v lines="$(wc -l <"$work/model.screen")" -v same="$same" -v a="$first" -v b="$final" \
    'BEGIN { printf "years %s..%s: program %.3f s, model %.3f s, %d screen lines, same texts: %s\n", a, b, m - s, e - m, lines, same }'
[[ $same == yes ]]
