#!/usr/bin/env bash
# Builds everything and runs every test. As root it installs what is missing
# (scripts/packages.sh: build, test, fuzz); otherwise it names the packages
# to install and stops. Ends with one line per stage.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
need_packages build test fuzz

summary=()
# Runs ctest and keeps its pass/fail line for the summary.
run_ctest() {
  local stage=$1 log status
  shift
  log=$(mktemp)
  set +e
  ctest "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  summary+=("$stage: $(grep -E 'tests passed' "$log" || echo "ctest failed")")
  rm -f "$log"
  return "$status"
}

# The main build: the DOS programs, keymacro, the simulated PC, the DOSBox, FreeDOS and
# release tests.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DKEYFEED_TESTS=ON
cmake --build build -j"$(nproc)"
run_ctest "host, DOSBox, FreeDOS and release tests" --test-dir build --output-on-failure -j"$(nproc)"
# Without a FreeDOS boot image the FreeDOS tests skip themselves; say so once.
freedos_image=${KEYFEED_FREEDOS_IMG:-../shared/freedos/boot.img}
[ -f "$freedos_image" ] ||
  summary+=("FreeDOS tests: skipped, no FreeDOS boot image at $freedos_image (KEYFEED_FREEDOS_IMG names its path)")

# The DOS programs as gcc makes them, without the near-call step: they build
# within their budgets for that code and pass the DOSBox tests as well.
cmake -S . -B build-gcc-calls -DCMAKE_BUILD_TYPE=Debug -DKEYFEED_TESTS=ON -DKEYFEED_NEAR_CALLS=OFF
cmake --build build-gcc-calls -j"$(nproc)"
run_ctest "DOSBox tests with gcc's own calls" --test-dir build-gcc-calls --output-on-failure -j"$(nproc)" -L e2e

# The host tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DKEYFEED_TESTS=ON -DKEYFEED_SANITIZE=ON
cmake --build build-san -j"$(nproc)" --target unit_tests
run_ctest "host tests under ASan and UBSan" --test-dir build-san --output-on-failure -j"$(nproc)" -L unit

# Each fuzz target for a bounded time.
seconds=${FUZZ_SECONDS:-30}
bash tests/fuzz/run_fuzzers.sh "$seconds"
summary+=("fuzz targets: each ran $seconds s without a finding")

# The browser page in headless Chromium (installs nodejs, npm and chromium
# as root).
bash tests/web/run.sh
summary+=("browser page tests: passed")

echo
echo "== Summary"
printf '%s\n' "${summary[@]}"
