#!/usr/bin/env bash
# Runs every fuzz target in fuzz/targets.txt for FUZZ_SECONDS each (default 60), all at once,
# growing a corpus per target in build/fuzz/corpus. An input that crashes a target is written to
# fuzz/regressions/<target>/, from where the ordinary test run replays it for good. Leak checks
# are left to those replays (the sanitizer build checks leaks at exit): per input they cost 9 in 10
# executions.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
only="${FUZZ_TARGETS:-}"
bin=build/fuzz/fuzz
pids=()
while read -r target seeds; do
  [[ -z "$target" || "$target" == \#* ]] && continue
  [[ -n "$only" && " $only " != *" $target "* ]] && continue
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus" "fuzz/regressions/$target"
  # shellcheck disable=SC2086
  "$bin/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -max_len=65536 -timeout=10 -detect_leaks=0 \
    -rss_limit_mb=2048 -artifact_prefix="fuzz/regressions/$target/" "$corpus" $seeds "fuzz/regressions/$target" \
    >"build/fuzz/$target.log" 2>&1 &
  pids+=("$!:$target")
done <fuzz/targets.txt
status=0
for entry in "${pids[@]}"; do
  pid="${entry%%:*}" target="${entry#*:}"
  if wait "$pid"; then result=ok; else result="FOUND A CRASH (see build/fuzz/$target.log)"; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$target.log" | grep -o '[0-9]*$' || echo 0)
  printf '%-14s %12s executions  %s\n' "$target" "$runs" "$result"
done
exit $status
