#!/bin/sh
# Runs a command with TMPDIR set to a fresh folder whose path is at least LENGTH bytes long (just
# that long where PARENT is shorter) and holds a space, as a checkout at any depth gives the
# suite, and removes the folder afterwards.
# usage: with_deep_tmpdir.sh PARENT LENGTH COMMAND [ARGUMENT...]
# Exits with the command's status (2 when the folder cannot be made).
set -eu
parent=$1 length=$2
shift 2
deep="$parent/deep tmp"
while [ ${#deep} -lt "$length" ]; do
  room=$((length - ${#deep} - 1))
  if [ "$room" -lt 1 ]; then
    deep="${deep}d"
  else
    [ "$room" -gt 40 ] && room=40
    deep="$deep/$(printf '%*s' "$room" '' | tr ' ' d)"
  fi
done
rm -rf "$parent/deep tmp"
mkdir -p "$deep" || exit 2
trap 'rm -rf "$parent/deep tmp"' EXIT
echo "TMPDIR is ${#deep} bytes long: $deep"
status=0
TMPDIR=$deep "$@" || status=$?
exit $status
