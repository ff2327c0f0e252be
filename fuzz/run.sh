#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset) and runs each for a time on the committed corpus.
#   fuzz/run.sh SECONDS [-j PARALLEL] [TARGET...]      (default: every target, 4 at a time)
# New inputs found go to build/fuzz/found/<target> (the committed corpus is only read), crashes
# to build/fuzz/crashes/<target>. Fails when any target crashes, leaks or hangs. Prints each
# target's execution count. For a release, run an hour a target: fuzz/run.sh 3600.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: fuzz/run.sh SECONDS [-j PARALLEL] [TARGET...]}"
shift
parallel=4
if [ "${1:-}" = "-j" ]; then
  parallel="$2"
  shift 2
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(scene map controller actionmap script store wav ogg png sheet)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${BOOSTER_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

out=build/fuzz
mkdir -p "$out/logs"
run_one() {
  local t="$1"
  local dict=fuzz/json.dict
  case "$t" in
    script) dict=fuzz/script.dict ;;
    wav | ogg | png) dict="" ;;
  esac
  mkdir -p "$out/found/$t" "$out/crashes/$t"
  # -timeout: one input taking longer than this is a hang; -rss_limit_mb: a blow-up of memory.
  "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    ${dict:+-dict=$dict} -artifact_prefix="$out/crashes/$t/" "$out/found/$t" "fuzz/corpus/$t" \
    >"$out/logs/$t.log" 2>&1
}

status=0
pids=()
names=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  names+=("$t")
  if [ ${#pids[@]} -ge "$parallel" ]; then
    wait "${pids[0]}" || { echo "fuzz: ${names[0]} failed, see $out/logs/${names[0]}.log"; status=1; }
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "fuzz: ${names[$i]} failed, see $out/logs/${names[$i]}.log"; status=1; }
done

for t in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/logs/$t.log" | grep -o '[0-9]*$' || echo "?")
  printf 'fuzz: %-10s %12s executions in %s s\n' "$t" "$runs" "$seconds"
done
exit "$status"
