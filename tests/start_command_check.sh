#!/usr/bin/env bash
# The start command (scripts/start.sh) builds every program the menu starts
# and vorella, and installs only the build's packages. It is run in a
# scratch copy with stand-ins for cmake, dpkg, apt-get and sudo: the
# stand-in cmake records the targets asked for and makes each a small
# program that says its name. The menu built in BUILD_DIR is then put in
# place of its stand-in and each choice it lists is made in turn: a choice
# that answers "Cannot start" names a program the start command left out.
# Usage: start_command_check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build_dir=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/suite/scripts" "$work/tools"
cp "$source_dir/scripts/start.sh" "$source_dir/scripts/ensure_packages.sh" "$work/suite/scripts/"

cat >"$work/tools/cmake" <<'TOOL'
#!/usr/bin/env bash
# Configuring does nothing; building makes each target a program saying its name.
[[ $1 == --build ]] || exit 0
build=$2
shift 2
targets=()
while (($#)); do
    case $1 in
        --target) shift; while (($#)) && [[ $1 != -* ]]; do targets+=("$1"); shift; done ;;
        *) shift ;;
    esac
done
((${#targets[@]})) || targets=(all)
mkdir -p "$build/bin"
for target in "${targets[@]}"; do
    echo "$target" >>"$VORELLA_CHECK_LOG/targets"
    printf '#!/bin/sh\necho "started %s"\n' "$target" >"$build/bin/$target"
    chmod +x "$build/bin/$target"
done
TOOL
printf '#!/bin/sh\nexit 1\n' >"$work/tools/dpkg"  # every package missing
printf '#!/bin/sh\n[ "$1" = install ] && shift 3 && printf "%%s\\n" "$@" >>"$VORELLA_CHECK_LOG/packages"\nexit 0\n' \
    >"$work/tools/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$work/tools/sudo"
chmod +x "$work/tools/"*

export VORELLA_CHECK_LOG=$work
started=$(PATH="$work/tools:$PATH" bash "$work/suite/scripts/start.sh" </dev/null) \
    || { echo "the start command failed"; exit 1; }
[[ $(tail -n 1 <<<"$started") == "started sorpel" ]] || { echo "the start command did not start the menu: $started"; exit 1; }

failures=0
if grep -qx all "$work/targets"; then
    echo "the start command builds every target"
else
    grep -qx vorella "$work/targets" || { echo "the start command does not build vorella"; failures=1; }
fi
grep -qx g++ "$work/packages" || { echo "the start command did not install the build's packages"; failures=1; }
if grep -qx libgtest-dev "$work/packages"; then echo "the start command installs the tests' packages"; failures=1; fi

# The real menu among the built stand-ins, each listed choice made once.
cp "$build_dir/bin/sorpel" "$work/suite/build/bin/sorpel"
menu=$(printf 'X\n' | "$work/suite/build/bin/sorpel")
mapfile -t choices < <(grep -aoE '^ *[0-9]+ +[A-Z]+' <<<"$menu" | awk '{print $1}')
((${#choices[@]} >= 10)) || { echo "the menu lists ${#choices[@]} choices"; exit 1; }
starts=0
for choice in "${choices[@]}"; do
    screen=$(printf '%s\nX\nX\nX\n' "$choice" | timeout 20 "$work/suite/build/bin/sorpel" 2>&1 || true)
    if line=$(grep -a 'Cannot start' <<<"$screen"); then
        echo "menu choice $choice: $line"
        failures=1
    fi
    grep -q '^started ' <<<"$screen" && starts=$((starts + 1))
done
((starts >= 8)) || { echo "only $starts menu choices started a program"; failures=1; }
exit $failures
