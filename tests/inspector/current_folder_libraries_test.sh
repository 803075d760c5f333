#!/bin/sh
# The inspector loads no library from the folder it is run in: a library folder is not ours to
# trust, and a person runs the inspector there. The folder holds broken files named after the
# libraries it needs; a loader that looked there would refuse to start.
# Usage: current_folder_libraries_test.sh INSPECTOR WORK_DIR
set -eu
inspect=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
for library in $(ldd "$inspect" | awk '/=>/ { print $1 }'); do
    echo "not a library" > "$work/$library"
done
cd "$work"
if ! output=$("$inspect" --version 2>&1); then
    echo "the inspector loaded a library from the folder it was run in: $output" >&2
    exit 1
fi
cd /
rm -rf "$work"
echo "current-folder libraries: not loaded"
