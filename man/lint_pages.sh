#!/bin/sh
# Checks each manual page given with mandoc's linter: any message at the
# level of a warning or above fails the check. Ends with 77 (skipped) when
# mandoc is not installed.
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
done
[ "$status" -eq 0 ] && echo "$# manual pages without warnings"
exit "$status"
