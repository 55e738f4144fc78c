#!/usr/bin/env bash
# Runs the end-to-end labels on a machine loaded the way busy CI machines
# are: fresh builds of the project in parallel, over and over, and a busy
# loop on every core. First one quiet run for comparison, then RUNS loaded
# runs in a row; every one must pass. Prints the time of each run and the
# load average at its end. A manual check, not part of scripts/test.sh.
#   bash tests/e2e/stress.sh [BUILD_DIR]     (build by default, built)
# Environment: STRESS_RUNS (5), STRESS_BUILDS (parallel builds, 3).
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
build=${1:-build}
runs=${STRESS_RUNS:-5}
builds=${STRESS_BUILDS:-3}
cores=$(nproc)
[ -f "$build/CTestTestfile.cmake" ] || { echo "stress: no build in $build (cmake -S . -B $build && cmake --build $build)" >&2; exit 1; }

labels=(dosbox)
if [ "$(ctest --test-dir "$build" -N -L freedos | sed -n 's/^Total Tests: //p')" != "0" ]; then labels+=(freedos); fi
[ "$(ctest --test-dir "$build" -N -L dosbox | sed -n 's/^Total Tests: //p')" != "0" ] ||
  { echo "stress: $build has no dosbox tests (configure with -DKEYFEED_TESTS=ON)" >&2; exit 1; }

work=$(mktemp -d)
load_groups=()
stop_load() {
  local group
  for group in "${load_groups[@]}"; do kill -TERM -- "-$group" 2>/dev/null || true; done
  for group in "${load_groups[@]}"; do
    while kill -0 -- "-$group" 2>/dev/null; do sleep 0.2; done
  done
  load_groups=()
}
trap 'stop_load; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# run_labels NAME: runs each label once, all of its tests in parallel as CI
# does; prints one line per label and counts the failed runs.
quiet_failures=0
loaded_failures=0
run_labels() {
  local name=$1 label start status log
  for label in "${labels[@]}"; do
    log="$work/$name.$label.log"
    start=$EPOCHREALTIME
    set +e
    ctest --test-dir "$build" -L "$label" -j"$cores" --output-on-failure >"$log" 2>&1
    status=$?
    set -e
    elapsed=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
    printf '%-8s %-8s %7.1f s  %s  (load %s)\n' "$name" "$label" "$elapsed" \
      "$(grep -E 'tests passed' "$log" || echo "ctest failed")" "$(cut -d' ' -f1 /proc/loadavg)"
    echo "$label $elapsed" >>"$work/times.$([ "$name" = quiet ] && echo quiet || echo loaded)"
    if [ "$status" -ne 0 ]; then
      if [ "$name" = quiet ]; then quiet_failures=$((quiet_failures + 1)); else loaded_failures=$((loaded_failures + 1)); fi
      echo "--- $name $label failed; its ctest output:"
      cat "$log"
      echo "---"
    fi
  done
}

echo "== quiet"
run_labels quiet

echo "== loaded: $builds fresh builds at -j$cores over and over, and $cores busy loops"
for i in $(seq "$builds"); do
  setsid bash -c '
    while :; do
      dir=$(mktemp -d "'"$work"'/load-build.XXXXXX")
      cmake -S "'"$source_dir"'" -B "$dir" -DKEYFEED_TESTS=ON >/dev/null 2>&1
      cmake --build "$dir" -j'"$cores"' >/dev/null 2>&1
      rm -rf "$dir"
    done' &
  load_groups+=($!)
done
for i in $(seq "$cores"); do
  setsid bash -c 'while :; do :; done' &
  load_groups+=($!)
done
# Let the builds reach their compiles before the first run.
sleep 20
for run in $(seq "$runs"); do run_labels "run $run"; done
stop_load

echo "== figures"
for label in "${labels[@]}"; do
  quiet=$(awk -v l="$label" '$1 == l { print $2 }' "$work/times.quiet")
  awk -v l="$label" -v q="$quiet" -v n="$runs" '
    $1 == l { t = $2; sum += t; if (t > max) max = t; if (min == "" || t < min) min = t; count++ }
    END { printf "%s: quiet %.1f s; loaded %d runs, %.1f s mean, %.1f s fastest, %.1f s slowest (%.1fx quiet)\n",
                 l, q, count, sum / count, min, max, sum / count / q }' "$work/times.loaded"
done
total=$((runs * ${#labels[@]}))
echo "quiet runs passed: $((${#labels[@]} - quiet_failures)) of ${#labels[@]}"
echo "loaded runs passed: $((total - loaded_failures)) of $total"
[ "$quiet_failures" -eq 0 ] && [ "$loaded_failures" -eq 0 ]
