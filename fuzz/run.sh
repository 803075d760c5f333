#!/usr/bin/env bash
# Runs every fuzz target (fuzz/fuzz_*.cpp) of a fuzz build for a bounded time, one after the
# other, each from its seeds in fuzz/corpus/<target>/ (copied: the seeds stay as they are) with
# the names of its format from fuzz/dict/<target>.dict, inputs up to FUZZ_MAX_LEN bytes. What a
# run finds (crash-*, leak-*, timeout-*, oom-*) lands in BUILD_DIR/findings/. Prints one line a
# target (runs, coverage, features) and the end of the log of a target that failed; the status
# is the number of targets that failed.
#
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."

build=$1
seconds=$2
shift 2
max_len=${FUZZ_MAX_LEN:-1048576}
if (($# > 0)); then
  targets=("$@")
else
  targets=()
  for source in fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi

findings=$build/findings
mkdir -p "$findings"
failed=0
for target in "${targets[@]}"; do
  work=$(mktemp -d)
  mkdir "$work/corpus" "$work/tmp"
  cp -R "fuzz/corpus/$target/." "$work/corpus/"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 TMPDIR=$work/tmp \
    "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
    -dict="fuzz/dict/$target.dict" -artifact_prefix="$findings/$target-" -print_final_stats=1 \
    "$work/corpus" >"$work/log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
  coverage=$(grep -a -o 'cov: [0-9]* ft: [0-9]*' "$work/log" | tail -n 1)
  if ((status == 0)); then
    echo "fuzz: $target: ${runs:-0} runs in $seconds s, ${coverage:-no coverage}"
  else
    echo "fuzz: $target FAILED (status $status) after ${runs:-?} runs; findings in $findings:" >&2
    grep -a -v -E '^#[0-9]+ +(NEW|REDUCE|pulse)' "$work/log" | tail -n 40 >&2
    failed=$((failed + 1))
  fi
  rm -rf "$work"
done
exit "$failed"
