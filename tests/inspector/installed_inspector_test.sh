#!/bin/sh
# The installed inspector (cmake --install, as `make install PREFIX=...` runs it) works from
# any folder with what was installed beside it: the plug-in, the inspection module and the
# reference host from PREFIX/lib/schematicreuso, the native example from PREFIX/share; its manual
# page renders with man -l and its completion scripts lie where the shells look.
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
# The manual page renders, and the completion scripts are where the shells look.
page="$prefix/share/man/man1/reuso-inspect.1"
rendered=$(MANWIDTH=80 MANPAGER=cat man -l "$page" 2>"$work/man.err") || fail "man -l $page: $(cat "$work/man.err")"
for section in NAME SYNOPSIS COMMANDS "EXIT STATUS"; do
    echo "$rendered" | grep -q "^$section" || fail "the manual page has no $section: $rendered"
done
echo "$rendered" | grep -q -- "--authoring-type" || fail "the manual page lacks tree's options"
bash --norc --noprofile -c ". \"$prefix/share/bash-completion/completions/reuso-inspect\" && complete -p reuso-inspect" |
    grep -q _reuso_inspect || fail "the bash completion does not load"
[ -s "$prefix/share/zsh/site-functions/_reuso-inspect" ] || fail "no zsh completion"
[ -s "$prefix/share/fish/vendor_completions.d/reuso-inspect.fish" ] || fail "no fish completion"
rm -rf "$work"
echo "installed inspector: ok"
