#!/usr/bin/env bash
# Runs every fuzz target (fuzz/fuzz_*.cpp) of a fuzz build for a bounded time, each from its
# seeds in fuzz/corpus/<target>/ (copied: the seeds stay as they are) with the names of its
# format from fuzz/dict/<target>.dict, inputs up to FUZZ_MAX_LEN bytes, FUZZ_JOBS targets at
# a time (default 1: one after the other). What a run finds (crash-*, leak-*, timeout-*,
# oom-*) lands in BUILD_DIR/findings/. Prints one line a target (runs, coverage, features),
# in the order of the targets, and the end of the log of a target that failed; the status is
# the number of targets that failed.
#
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."

build=$1
seconds=$2
shift 2
max_len=${FUZZ_MAX_LEN:-1048576}
jobs=${FUZZ_JOBS:-1}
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
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT

# Runs one target; writes its report line (and, when it failed, the end of its log) to
# reports/<target>.out and its status to reports/<target>.status.
run_target() {
  local target=$1 work status runs coverage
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
    echo "fuzz: $target: ${runs:-0} runs in $seconds s, ${coverage:-no coverage}" >"$reports/$target.out"
  else
    {
      echo "fuzz: $target FAILED (status $status) after ${runs:-?} runs; findings in $findings:"
      grep -a -v -E '^#[0-9]+ +(NEW|REDUCE|pulse)' "$work/log" | tail -n 40
    } >"$reports/$target.out"
  fi
  echo "$status" >"$reports/$target.status"
  rm -rf "$work"
}

running=0
for target in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
wait

failed=0
for target in "${targets[@]}"; do
  if [[ "$(cat "$reports/$target.status" 2>/dev/null)" == 0 ]]; then
    cat "$reports/$target.out"
  else
    cat "$reports/$target.out" >&2 2>/dev/null || echo "fuzz: $target did not report" >&2
    failed=$((failed + 1))
  fi
done
exit "$failed"
