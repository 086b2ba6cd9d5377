#!/usr/bin/env bash
# Runs every fuzz target in fuzz/targets.txt for FUZZ_SECONDS each (default 60), all at once,
# starting from the checked-in corpus fuzz/corpus/<target>, the seeds and the regressions, and
# growing a corpus per target in build/fuzz/corpus. FUZZ_CHECK=1 instead runs each target once over
# those inputs and stops (what `make test` does: the fuzz build stays built and its inputs pass). An input that crashes a target is written to
# fuzz/regressions/<target>/, from where the ordinary test run replays it for good. Leak checks
# are left to those replays (the sanitizer build checks leaks at exit): per input they cost 9 in 10
# executions. FUZZ_MERGE=1 afterwards folds each grown corpus, minimised, into fuzz/corpus/<target>,
# the checked-in corpus the test run replays.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
only="${FUZZ_TARGETS:-}"
bin=build/fuzz/fuzz
pids=()
run_args=(-max_total_time="$seconds")
[[ "${FUZZ_CHECK:-0}" == 1 ]] && run_args=(-runs=0)
while read -r target seeds; do
  [[ -z "$target" || "$target" == \#* ]] && continue
  [[ -n "$only" && " $only " != *" $target "* ]] && continue
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus" "fuzz/regressions/$target"
  # shellcheck disable=SC2086
  "$bin/fuzz_$target" "${run_args[@]}" -print_final_stats=1 -max_len=65536 -timeout=10 -detect_leaks=0 \
    -rss_limit_mb=2048 -artifact_prefix="fuzz/regressions/$target/" "$corpus" "fuzz/corpus/$target" $seeds \
    "fuzz/regressions/$target" >"build/fuzz/$target.log" 2>&1 &
  pids+=("$!:$target")
done <fuzz/targets.txt
status=0
for entry in "${pids[@]}"; do
  pid="${entry%%:*}" target="${entry#*:}"
  if wait "$pid"; then result=ok; else result="FOUND A CRASH (see build/fuzz/$target.log)"; status=1; fi
  runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$target.log" | grep -o '[0-9]*$' | tail -1 || echo 0)
  rate=$(grep -ao 'stat::average_exec_per_sec: *[0-9]*' "build/fuzz/$target.log" | grep -o '[0-9]*$' | tail -1 || echo 0)
  printf '%-14s %12s executions %8s/s  %s\n' "$target" "$runs" "$rate" "$result"
done
if [[ "${FUZZ_MERGE:-0}" == 1 ]]; then
  for entry in "${pids[@]}"; do
    target="${entry#*:}"
    mkdir -p "fuzz/corpus/$target"
    "$bin/fuzz_$target" -merge=1 -detect_leaks=0 "fuzz/corpus/$target" "build/fuzz/corpus/$target" \
      >"build/fuzz/$target.merge.log" 2>&1
    echo "$target: $(find "fuzz/corpus/$target" -type f | wc -l) inputs in fuzz/corpus/$target"
  done
fi
exit $status
