#!/bin/sh
# Checks each manual page given with mandoc's linter: any message at the
# level of a warning or above fails the check; so does a line of the page,
# set for a terminal of 80 columns, that is wider than 80 (an example too
# long for such a terminal). Ends with 77 (skipped) when mandoc is not
# installed.
if ! command -v mandoc >/dev/null 2>&1; then
    echo "mandoc not found: the manual pages are not checked (install mandoc)"
    exit 77
fi
status=0
for page in "$@"; do
    messages=$(mandoc -T lint -W warning "$page" 2>&1)
    if [ -n "$messages" ]; then
        printf '%s\n' "$messages"
        status=1
    fi
    # The ASCII output draws bold and underline by overstriking with a
    # backspace; the pair counts as one column.
    wide=$(mandoc -T ascii -O width=80 "$page" | awk -v page="$page" '
        { gsub(/.\010/, "") }
        length($0) > 80 { printf "%s: a line of %d columns: %s\n", page, length($0), $0 }')
    if [ -n "$wide" ]; then
        printf '%s\n' "$wide"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "$# manual pages without warnings, within 80 columns"
exit "$status"
