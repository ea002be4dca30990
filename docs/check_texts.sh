#!/bin/sh
# Each text must be plain ASCII with lines of at most 79 characters (an
# 80th character would wrap into an empty line on an 80-column screen), no
# tabs and no trailing blanks.
status=0
for text in "$@"; do
    if LC_ALL=C grep -n '[^ -~]' "$text"; then
        echo "$text: characters other than printable ASCII (lines above)"
        status=1
    fi
    if LC_ALL=C grep -n ' $' "$text"; then
        echo "$text: trailing blanks (lines above)"
        status=1
    fi
    long=$(LC_ALL=C awk 'length($0) > 79 { print FILENAME ":" FNR ": " length($0) " characters" }' "$text")
    if [ -n "$long" ]; then
        printf '%s\n' "$long"
        status=1
    fi
done
exit "$status"
