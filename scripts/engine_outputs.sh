#!/usr/bin/env bash
# Writes what the built programs compute over long ranges, so that two builds
# can be compared byte for byte:
#
#   scripts/engine_outputs.sh BUILD_DIR OUT_DIR
#   scripts/engine_outputs.sh build_a out_a
#   scripts/engine_outputs.sh build_b out_b
#   diff -r out_a out_b
#
# BUILD_DIR is a build folder (its programs in BUILD_DIR/bin) or a folder that
# holds the programs themselves. Only the programs are used, fed with keys
# through a pipe, so the script works for any build whose dialogues answer the
# same keys, whatever the library looks like inside. Every run writes its
# screen (standard output) and its printer file; OUT_DIR gets one .screen and
# one .printer file per kind of run, the chunks of a range joined in year
# order, and a summary of line counts in OUT_DIR/SUMMARY.
#
#   jerusalem_holy_days   VESPRA's Holy Days, every year -6000..10000, printed:
#                         the year start (evening tables, equinox line, Abib 1)
#                         and the seventh month at Jerusalem.
#   jerusalem_month_listing
#                         VESPRA's new-moon listing, every year -6000..10000,
#                         printed: fourteen evening tables and first days a
#                         year, with the printer's page breaks.
#   creation_site         MIRETH's Creation section, every year -6000..10000,
#                         printed: each year's evening tables, equinox line and
#                         Abib 1 at 42 E 38.5 N.
#   jordan_site           MIRETH's Jordan section, the same years at 35.6 E 31.83 N.
#   lumbra                SORPEL's moon phases (Greenwich) for every year
#                         -6000..10000, printed: 56 phase cells a year.
#   zethro_years          ZETHRO's year report, every year -6000..9999, printed:
#                         the fixed calendar's year and feasts, and its days
#                         beside the crescent calendar's Holy Days.
#   zethro_range          ZETHRO's range listing of the same years, printed:
#                         Pesach and Rosh Hashanah beside Unleavened Bread
#                         and Trumpets.
#   dorant_gregorian      DORANT's Gregorian path, printed: one day of each
#                         month of every fifth year -6000..10000 read as a
#                         Creation date, with the year starts and month-start
#                         searches it runs.
#   dorant_creation       DORANT's Creation path, printed: one day of each
#                         month 1..13 of every seventh Creation year
#                         -1999..14004 read as a civil day.
#   dorant_julian_day     DORANT's Julian Day Number path, printed: every
#                         1009th day number from -2000000 to 6000000.
#   quintel               SORPEL's Easter table of every year -200000..1000000,
#                         printed.
#   far_creation_site     MIRETH's Creation section for the years 10001..80000,
#                         beyond the accurate range, where the last bits of a
#                         sum can reach a printed digit; kept apart so that a
#                         change there does not hide among the others.
#
# The ranges are cut into chunks at fixed years (never at a count of cores), so
# the printer pages of every chunk are the same on any machine; the chunks run
# in parallel, at most JOBS at a time (default: the number of cores).
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 BUILD_DIR OUT_DIR" >&2
    exit 2
fi
build_dir=$1
out_dir=$2
if [[ -x $build_dir/bin/mireth ]]; then
    bin=$(cd "$build_dir/bin" && pwd)
elif [[ -x $build_dir/mireth ]]; then
    bin=$(cd "$build_dir" && pwd)
else
    echo "$0: no programs in $build_dir/bin or $build_dir" >&2
    exit 2
fi
for program in vespra mireth sorpel zethro dorant; do
    [[ -x $bin/$program ]] || { echo "$0: $bin/$program is missing" >&2; exit 2; }
done
mkdir -p "$out_dir"
out_dir=$(cd "$out_dir" && pwd)
jobs_at_once=${JOBS:-$(nproc)}

chunks=$(mktemp -d)
trap 'rm -rf "$chunks"' EXIT

# One run of a program: KIND (the output's name), CHUNK (a sortable index),
# PROGRAM and the keys it reads. The run happens in an empty folder of its
# own, so nothing in the caller's folder is read or written.
run_chunk() {
    local kind=$1 chunk=$2 program=$3 keys=$4
    local place=$chunks/$kind.$chunk
    mkdir -p "$place"
    (cd "$place" && printf '%s' "$keys" |
        VORELLA_PRINTER="$place/printer" "$bin/$program" >"$place/screen")
    touch "$place/printer"
}

# Years FIRST..FINAL, one per line, each followed by a newline.
year_lines() { seq "$1" "$2"; }

# The year prompts of VESPRA and LUMBRA take one year per reply.
holy_days_keys() { printf 'H\nP\nN\n'; year_lines "$1" "$2"; }
# The listing's printed pages wait for a key: three spare line ends after each
# year serve those waits, and the ones left over are empty replies that only
# ask for the year again; a last reply that is no year keeps the line ends
# of the last year from being cut off with the end of the keys.
listing_keys() { printf 'N\nP\nN\n'; seq "$1" "$2" | sed 's/$/\n\n\n/'; printf 'end'; }
lumbra_keys() { printf '7\n\nP\n'; year_lines "$1" "$2"; }
# MIRETH runs a whole range per reply pair; the section letter picks the site.
mireth_keys() { printf '\n%s\nP\nN\n%s\n%s\n' "$1" "$2" "$3"; }
# ZETHRO's banner takes one key, then the printing and introduction questions.
zethro_year_keys() { printf 'kP\nN\n'; year_lines "$1" "$2"; }
zethro_range_keys() { printf 'kP\nN\nR\n%s\n%s\n' "$1" "$2"; }
# DORANT: a key at the banner, printing without the introduction, the path,
# then day, month and year of each conversion (the day spread over the month).
dorant_gregorian_keys() {
    printf '\nP\nN\ng\n'
    awk -v first="$1" -v final="$2" 'BEGIN {
        for (y = first; y <= final; y += 5)
            for (m = 1; m <= 12; m++) { d = (y * 7 + m * 3) % 28; if (d < 0) d += 28; printf "%d\n%d\n%d\n", d + 1, m, y }
    }'
}
dorant_creation_keys() {
    printf '\nP\nN\nc\n'
    awk -v first="$1" -v final="$2" 'BEGIN {
        for (y = first; y <= final; y += 7)
            for (m = 1; m <= 13; m++) { d = (y * 5 + m * 11) % 30; if (d < 0) d += 30; printf "%d\n%d\n%d\n", d + 1, m, y }
    }'
}
dorant_julian_day_keys() { printf '\nP\nN\nj\n'; seq "$1" 1009 "$2"; }
quintel_keys() { printf '10\nP\nT\n%s\n%s\n' "$1" "$2"; }

# Chunks of STEP years from FIRST; the last chunk ends at FINAL.
chunk_ranges() {  # first final step -> lines "index first final"
    local first=$1 final=$2 step=$3 index=0 from
    for ((from = first; from <= final; from += step)); do
        local to=$((from + step - 1))
        ((to > final || final - to < step / 10)) && to=$final
        printf '%03d %d %d\n' "$index" "$from" "$to"
        ((to == final)) && break
        index=$((index + 1))
    done
}

running=0
launch() {  # kind chunk program keys
    if ((running >= jobs_at_once)); then
        wait -n
        running=$((running - 1))
    fi
    run_chunk "$@" &
    running=$((running + 1))
}

while read -r index first final; do
    launch jerusalem_holy_days "$index" vespra "$(holy_days_keys "$first" "$final")"
    launch jerusalem_month_listing "$index" vespra "$(listing_keys "$first" "$final")"
    launch lumbra "$index" sorpel "$(lumbra_keys "$first" "$final")"
done < <(chunk_ranges -6000 10000 500)
while read -r index first final; do
    launch creation_site "$index" mireth "$(mireth_keys c "$first" "$final")"
    launch jordan_site "$index" mireth "$(mireth_keys j "$first" "$final")"
done < <(chunk_ranges -6000 10000 2000)
while read -r index first final; do
    launch zethro_years "$index" zethro "$(zethro_year_keys "$first" "$final")"
    launch zethro_range "$index" zethro "$(zethro_range_keys "$first" "$final")"
done < <(chunk_ranges -6000 9999 500)
while read -r index first final; do
    launch dorant_gregorian "$index" dorant "$(dorant_gregorian_keys "$first" "$final")"
done < <(chunk_ranges -6000 10000 1000)
while read -r index first final; do
    launch dorant_creation "$index" dorant "$(dorant_creation_keys "$first" "$final")"
done < <(chunk_ranges -1999 14004 1001)
while read -r index first final; do
    launch dorant_julian_day "$index" dorant "$(dorant_julian_day_keys "$first" "$final")"
done < <(chunk_ranges -2000000 5999999 1000000)
while read -r index first final; do
    launch far_creation_site "$index" mireth "$(mireth_keys c "$first" "$final")"
done < <(chunk_ranges 10001 80000 10000)
while read -r index first final; do
    launch quintel "$index" sorpel "$(quintel_keys "$first" "$final")"
done < <(chunk_ranges -200000 1000000 100000)
wait

rm -f "$out_dir"/*.screen "$out_dir"/*.printer "$out_dir/SUMMARY"
for kind in jerusalem_holy_days jerusalem_month_listing creation_site jordan_site lumbra zethro_years zethro_range dorant_gregorian dorant_creation dorant_julian_day quintel \
    far_creation_site; do
    for place in "$chunks/$kind".*; do
        cat "$place/screen" >>"$out_dir/$kind.screen"
        cat "$place/printer" >>"$out_dir/$kind.printer"
    done
done
(cd "$out_dir" && wc -l -- *.screen *.printer) >"$out_dir/SUMMARY"
cat "$out_dir/SUMMARY"
