#!/bin/bash
# The race between checking a program of the current folder and starting
# it, run a few hundred times (a reproducer run by hand, not by CTest: it
# needs root, makes a user and a group, and takes a minute).
#
#   tests/manual/program_start_race.sh BIN_DIR [RUNS]
#
# While the menu (a copy of BIN_DIR/sorpel in a folder of its own, so that
# OSKEL is looked for in the current folder) starts OSKEL, a swapper
# exchanges the folder's good `oskel` with another file as fast as it can
# (renameat2 RENAME_EXCHANGE):
#
#   group folder   the folder is root's, and a group another user belongs
#                  to may write it; that user swaps in a program of theirs.
#   group program  the folder is root's alone; root's own swapper swaps in
#                  a root-owned program that the group may write.
#   open program   the same with a program that anybody may write, which
#                  even the old rule (others may not write) refused when it
#                  looked: only the race between the look and the start
#                  lets it run.
#
# Each line counts the runs that started the other program, the good one,
# and neither. A sound start starts the other program in 0 runs.
set -euo pipefail
bin=${1:?usage: $0 BIN_DIR [RUNS]}
runs=${2:-300}
[ "$(id -u)" -eq 0 ] || { echo "needs root (a user and a group are made)"; exit 77; }

name=vrace$$
work=$(mktemp -d /tmp/program-start-race-XXXXXX)
swapper_pid=
cleanup() {
    [ -n "$swapper_pid" ] && kill "$swapper_pid" 2>/dev/null && wait "$swapper_pid" 2>/dev/null || true
    rm -rf "$work"
    userdel "$name" 2>/dev/null || true
    groupdel "$name" 2>/dev/null || true
}
trap cleanup EXIT
groupadd "$name"
useradd --no-create-home --no-user-group --gid nogroup --groups "$name" --shell /usr/sbin/nologin "$name"
gid=$(getent group "$name" | cut -d: -f3)

mkdir "$work/menu"
cp "$bin/sorpel" "$work/menu/sorpel"
chmod 0755 "$work" "$work/menu"

swap_loop='
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
a, b = (p.encode() for p in sys.argv[1:3])
while True:
    libc.renameat2(-100, a, -100, b, 2)  # AT_FDCWD, RENAME_EXCHANGE
'

# $1: the case's name; $2: folder mode; $3: the swapper's user; $4: the
# other program's mode
run_case() {
    local folder=$work/$1
    mkdir "$folder"
    printf '#!/bin/sh\necho GOOD PROGRAM RAN\n' > "$folder/oskel"
    printf '#!/bin/sh\necho OTHER PROGRAM RAN\n' > "$folder/.other"
    chmod 0755 "$folder/oskel"
    chmod "$4" "$folder/.other"
    if [ "$3" = root ]; then
        chown "root:$gid" "$folder/.other"
        chown root:root "$folder"
    else
        chown "$name:$gid" "$folder/.other"
        chown "root:$gid" "$folder"
    fi
    chmod "$2" "$folder"
    setpriv --reuid="$3" --regid="$( [ "$3" = root ] && echo 0 || echo "$gid")" --clear-groups \
        /usr/bin/python3 -c "$swap_loop" "$folder/oskel" "$folder/.other" &
    swapper_pid=$!
    local other=0 good=0 neither=0
    for _ in $(seq "$runs"); do
        out=$(cd "$folder" && printf '8\nX\n' | timeout 10 "$work/menu/sorpel" 2>&1 || true)
        case $out in
            *"OTHER PROGRAM RAN"*) other=$((other + 1)) ;;
            *"GOOD PROGRAM RAN"*) good=$((good + 1)) ;;
            *) neither=$((neither + 1)) ;;
        esac
    done
    kill "$swapper_pid" 2>/dev/null || true; wait "$swapper_pid" 2>/dev/null || true; swapper_pid=
    printf '%-14s other program started in %d of %d runs (good one %d, neither %d)\n' \
        "$1" "$other" "$runs" "$good" "$neither"
}

run_case "group folder" 0775 "$name" 0755
run_case "group program" 0755 root 0775
run_case "open program" 0755 root 0777
