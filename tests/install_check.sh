#!/usr/bin/env bash
# Installs the suite into a fresh prefix and runs it from another folder:
# the menu must find its programs beside itself, start DORANT, and come back.
# Usage: install_check.sh BUILD_DIR PROGRAM...
# Each PROGRAM must be installed with its manual page, and every manual page
# of the source folder man/ must be installed.
set -euo pipefail
build_dir=$1
shift
programs=("$@")
(( ${#programs[@]} > 0 )) || { echo "no programs given to check"; exit 1; }
source_man=$(cd "$(dirname "$0")/../man" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
for program in "${programs[@]}"; do
    [[ -x $work/prefix/bin/$program ]] || { echo "not installed: $program"; exit 1; }
    [[ -s $work/prefix/share/man/man1/$program.1.gz ]] || { echo "manual page not installed: $program"; exit 1; }
done
pages=0
for source in "$source_man"/*.1; do
    page=$(basename "$source")
    [[ -s $work/prefix/share/man/man1/$page.gz ]] || { echo "manual page not installed: $page"; exit 1; }
    # The installed page is the source page, compressed.
    gzip -dc "$work/prefix/share/man/man1/$page.gz" | cmp -s - "$source" || { echo "installed $page differs from its source"; exit 1; }
    pages=$((pages + 1))
done
for text in VORELLA.TXT MERIDEL.TXT README.md; do
    [[ -s $work/prefix/share/doc/vorella/$text ]] || { echo "not in the documentation folder: $text"; exit 1; }
done
mkdir "$work/elsewhere"
cd "$work/elsewhere"
# Menu: DORANT (banner key, screen only, Julian Day 2451545, back, to the menu), then exit.
screen=$(printf '1\n\n\nJ\n2451545\nx\nX\nX\n' | VORELLA_PRINTER="$work/printer.txt" "$work/prefix/bin/sorpel")
grep -q 'This date is Sabbath (Sat.), 1 Jan 2000 CE (Gregorian)' <<<"$screen" || { echo "DORANT did not run"; exit 1; }
menus=$(grep -c 'VORELLA CALENDAR MENU' <<<"$screen")
[[ $menus -eq 2 ]] || { echo "expected the menu twice, saw it $menus times"; exit 1; }
# The data files are installed and found beside the programs: vorella draws
# a map with the land outlines; the same program copied where no data
# folder lies beside it says that they are missing.
if [[ -x $work/prefix/bin/vorella ]]; then
    [[ -s $work/prefix/share/vorella/land-110m.txt ]] || { echo "not in the data folder: land-110m.txt"; exit 1; }
    "$work/prefix/bin/vorella" map 2024-04-09 --step 10 -o map.svg
    grep -q '<path fill="#000" fill-opacity' map.svg || { echo "the installed vorella drew no land"; exit 1; }
    # The recorded sightings that vorella scorecard is shown with.
    records=$work/prefix/share/vorella/yallop1997_sightings.csv
    "$work/prefix/bin/vorella" scorecard "$records" --format json | grep -q '"records": 271' ||
        { echo "the installed Yallop records did not score"; exit 1; }
    mkdir -p "$work/alone/bin"
    cp "$work/prefix/bin/vorella" "$work/alone/bin/"
    status=0
    message=$("$work/alone/bin/vorella" map 2024-04-09 --step 10 -o alone.svg 2>&1) || status=$?
    [[ $status -eq 1 && $message == *"land outlines (land-110m.txt) are not installed"* && ! -e alone.svg ]] ||
        { echo "vorella without its data folder: status $status, '$message'"; exit 1; }
fi
# OSKEL calibrates on the curve installed in DATADIR/vorella beside bin/.
if [[ " ${programs[*]} " == *" oskel "* ]]; then
    [[ -s $work/prefix/share/vorella/intcal20.14c ]] || { echo "not in the data folder: intcal20.14c"; exit 1; }
    screen=$(printf 'k\n3000\n30\n\n\n' | VORELLA_PRINTER="$work/printer.txt" "$work/prefix/bin/oskel")
    grep -q '1284 BCE to 1198 BCE' <<<"$screen" || { echo "OSKEL did not calibrate on the installed curve"; exit 1; }
fi
echo "installed: ${programs[*]}, with $pages manual pages; the suite runs from another folder"
