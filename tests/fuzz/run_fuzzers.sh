#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang++ and runs each for a
# bounded time, then prints how many inputs each one executed.
#
#   tests/fuzz/run_fuzzers.sh            # 30 s per target, as CI runs it
#   tests/fuzz/run_fuzzers.sh 1800       # a longer run: 30 min per target
#
# As root it installs what is missing (scripts/packages.sh: build, fuzz).
# Environment: BUILD_DIR (default build-fuzz), CXX_FUZZ (the clang++ to use),
# KEYFEED_FUZZ_TEXT_MAX (longest text the splitter target builds; 65535).
# Inputs found are kept in $BUILD_DIR/corpus/<target>; the seed corpus in
# tests/fuzz/corpus/<target> is only read. A failing input is written as
# $BUILD_DIR/crash-* and the script exits 1.
set -euo pipefail

seconds=${1:-30}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}
targets="fuzz_macro_file fuzz_command_tail fuzz_field_splitter fuzz_keytaper fuzz_keymacro fuzz_spool_macro fuzz_replacement fuzz_spool_readers"

find_clang() {
  for c in ${CXX_FUZZ:-} clang++-14 clang++; do
    if command -v "$c" >/dev/null 2>&1; then
      echo "$c"
      return 0
    fi
  done
  return 1
}

# libFuzzer's runtime comes with libclang-rt-14-dev; clang++ alone cannot
# link -fsanitize=fuzzer.
can_link_fuzzer() {
  probe=$(mktemp -d)
  printf '%s\n' '#include <stddef.h>' '#include <stdint.h>' \
    'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' > "$probe/p.cpp"
  if "$1" -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then ok=0; else ok=1; fi
  rm -rf "$probe"
  return $ok
}

. "$root/scripts/packages.sh"
if [ -n "${CXX_FUZZ:-}" ]; then need_packages build; else need_packages build fuzz; fi
cxx=$(find_clang || true)
if [ -z "$cxx" ] || ! can_link_fuzzer "$cxx"; then
  echo "${cxx:-clang++} cannot link -fsanitize=fuzzer: libFuzzer comes with the Debian packages" >&2
  echo "clang-14 and libclang-rt-14-dev (as root: apt-get install clang-14 libclang-rt-14-dev)." >&2
  exit 2
fi

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

# The words each target's input is made of (tests/fuzz/*.dict), so that
# the fuzzer reaches the spool directives, the switches and the key names.
dictionary_of() {
  case $1 in
    fuzz_spool_macro|fuzz_spool_readers) echo "-dict=$here/spool.dict" ;;
    fuzz_keymacro|fuzz_command_tail) echo "-dict=$here/keymacro.dict" ;;
  esac
}

status=0
summary=""
for t in $targets; do
  mkdir -p "$build/corpus/$t"
  log="$build/$t.log"
  echo "== $t: $seconds s"
  # shellcheck disable=SC2046  # no dictionary is no word
  if (cd "$build" && "./$t" -max_total_time="$seconds" -print_final_stats=1 $(dictionary_of "$t") \
        "$build/corpus/$t" "$here/corpus/$t" >"$log" 2>&1); then
    result=ok
  else
    result=FAILED
    status=1
    grep -E "invariant broken|ERROR|SUMMARY|Test unit written" "$log" >&2 || tail -20 "$log" >&2
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  summary="$summary$(printf '%-22s %10s executions  %s' "$t" "${runs:-?}" "$result")
"
done
echo
printf '%s' "$summary"
exit $status
