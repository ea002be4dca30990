#!/usr/bin/env bash
# Writes what vorella answers for every command in every format over a sample
# of years, dates and places, so that two builds can be compared byte for byte:
#
#   scripts/vorella_outputs.sh BUILD_DIR OUT_DIR
#   scripts/vorella_outputs.sh build_a out_a
#   scripts/vorella_outputs.sh build_b out_b
#   diff -r out_a out_b
#
# BUILD_DIR is a build folder (vorella in BUILD_DIR/bin) or a folder that
# holds vorella itself. Each case (a command line in one format) gives one
# file in OUT_DIR: its standard output, then its standard error and its exit
# status, so a refused format or a warning is compared too. DTSTAMP comes
# from SOURCE_DATE_EPOCH, so the iCalendar files do not change with the time
# of the run. OUT_DIR/SUMMARY counts the files, lines and bytes.
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 BUILD_DIR OUT_DIR" >&2
    exit 2
fi
if [[ -x $1/bin/vorella ]]; then
    vorella=$(cd "$1/bin" && pwd)/vorella
elif [[ -x $1/vorella ]]; then
    vorella=$(cd "$1" && pwd)/vorella
else
    echo "$0: no vorella in $1/bin or $1" >&2
    exit 2
fi
mkdir -p "$2"
out_dir=$(cd "$2" && pwd)
rm -f "$out_dir"/*.out "$out_dir/SUMMARY"
export SOURCE_DATE_EPOCH=0

formats=(text csv json ics)
# Years the calendar treats apart: the range's ends and beyond, year 0 and
# its neighbours, Creation, the Exodus, the Gregorian reform, years with
# moved or doubtful month starts (1065, 1288, 1999, 2024).
sample_years=(-6001 -6000 -4003 -4002 -1509 -1 0 1 31 1065 1288 1582 1583 1995 1999 2024 2026 9999 10000 10001)
year_ranges=("-6000 -5990" "1990 2030" "9990 10000")
search_ranges=("-4010 -3990" "-1520 -1500" "25 40" "1990 2030")
conversions=(1995-04-15 -4003-03-29 1582-10-15 "--gregorian 1582-10-04" "--julian 1582-10-04" "--jd 2449823"
             "--jd 0" "--creation 1/1/6001" "--creation 14/1/5999" "--creation 1/7/5999" "--creation 30/13/6000"
             "--creation 1/1/1")
months_at_places=("2024 3" "2024 4 --lat 51.5 --lon -0.13 --zone Europe/London" "31 4" "-1000 4"
                  "1582 10 --lat 31.78 --lon 35.2")
riseset_places=("2024 6 --lat 59.33 --lon 18.07 --zone Europe/Stockholm" "1582 10 --lat 31.78 --lon 35.2"
                "2024 12 --lat 78 --lon 15" "2024 3 --lat -33.9 --lon 18.4 --zone +02:00")

count=0
run_case() {  # arguments of vorella, the format last
    count=$((count + 1))
    local file
    file=$(printf '%04d' "$count")_$(printf '%s_' "$@" | tr -c 'A-Za-z0-9.+-' '_').out
    {
        local status=0
        "$vorella" "$@" 2>"$out_dir/stderr" || status=$?
        echo "--- stderr"
        cat "$out_dir/stderr"
        echo "--- status $status"
    } >"$out_dir/$file"
    rm -f "$out_dir/stderr"
}

for format in "${formats[@]}"; do
    for command in holydays months easter hebrew "hebrew --compare" phases "phases --zone Europe/Paris" \
                   "phases --zone +02:00"; do
        for year in "${sample_years[@]}"; do
            # shellcheck disable=SC2086
            run_case $command "$year" --format "$format" --jobs 2
        done
        for range in "${year_ranges[@]}"; do
            # shellcheck disable=SC2086
            run_case $command $range --format "$format" --jobs 2
        done
    done
    for search in creation jordan; do
        for range in "${search_ranges[@]}"; do
            # shellcheck disable=SC2086
            run_case search "$search" $range --format "$format" --jobs 2
        done
    done
    for conversion in "${conversions[@]}"; do
        # shellcheck disable=SC2086
        run_case convert $conversion --format "$format"
    done
    for month in "${months_at_places[@]}"; do
        # shellcheck disable=SC2086
        run_case crescent $month --format "$format"
    done
    for month in "${riseset_places[@]}"; do
        # shellcheck disable=SC2086
        run_case riseset $month --format "$format"
    done
done

# Radiocarbon ages: the issue's, beyond both ends of the curve, and two combinations.
calibrations=("2450 25" "3000 30" "200 20" "45000 1000" "100 10" "0 20" "60000 500"
              "2450 25 2470 30 2440 25 --combine" "2450 25 2600 30 --combine --sample Beam")
for format in text csv json svg; do
    for calibration in "${calibrations[@]}"; do
        # shellcheck disable=SC2086
        run_case calibrate $calibration --format "$format"
    done
done

{
    echo "files: $(find "$out_dir" -name '*.out' | wc -l)"
    echo "lines: $(cat "$out_dir"/*.out | wc -l)"
    echo "bytes: $(cat "$out_dir"/*.out | wc -c)"
} >"$out_dir/SUMMARY"
cat "$out_dir/SUMMARY"
