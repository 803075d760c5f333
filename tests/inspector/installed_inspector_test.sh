#!/bin/sh
# The installed inspector (cmake --install, as `make install PREFIX=...` runs it) works from
# any folder with what was installed beside it: the plug-in, the inspection module and the
# reference host from PREFIX/lib/schematicreuso, the native example from PREFIX/share.
# Usage: installed_inspector_test.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work/tmp"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"
inspect="$prefix/bin/reuso-inspect"

fail() { echo "installed inspector: $*" >&2; exit 1; }

cd /
ldd "$inspect" | grep "libreusohost.so => $prefix/" | grep -q "lib/schematicreuso/libreusohost.so" ||
    fail "does not load the installed reference host: $(ldd "$inspect")"
"$inspect" --version | grep -q '^reuso-inspect [0-9]' || fail "--version"
config=$(TMPDIR="$work/tmp" "$inspect" --json config) || fail "config exited $?"
echo "$config" | grep -q "\"libraryDir\": \"$prefix/share/schematicreuso/examples/native/app/library\"" ||
    fail "the default library is not the installed example: $config"
TMPDIR="$work/tmp" "$inspect" check > "$work/check.txt" || fail "check exited $?: $(cat "$work/check.txt")"
TMPDIR="$work/tmp" "$inspect" --profile "$prefix/share/schematicreuso/examples/managed/profile.json" \
    symbol PID_VALVES::ICO-0001 > /dev/null || fail "managed symbol"
[ -z "$(ls -A "$work/tmp")" ] || fail "left temporary files: $(ls -A "$work/tmp")"
rm -rf "$work"
echo "installed inspector: ok"
