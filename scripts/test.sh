#!/usr/bin/env bash
# Builds everything and runs every test. Installs what the build needs when
# it is missing and we are root; otherwise says which packages to install.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
# DOSBox runs the real programs; Xvfb and xdotool type keys into it;
# mtools and dosfstools make and read the release floppy image.
command -v dosbox >/dev/null || need+=(dosbox)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v mcopy >/dev/null || need+=(mtools)
command -v mkfs.fat >/dev/null || need+=(dosfstools)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${need[@]}"
  else
    echo "Missing packages: ${need[*]} (install them with apt-get as root)" >&2
    exit 1
  fi
fi

# The main build: both programs, the simulated PC, the DOSBox and release tests.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

# The host tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DKEYFEED_SANITIZE=ON
cmake --build build-san -j"$(nproc)" --target unit_tests
ctest --test-dir build-san --output-on-failure -j"$(nproc)" -L unit

# Each fuzz target for a bounded time (installs clang's libFuzzer as root).
bash tests/fuzz/run_fuzzers.sh "${FUZZ_SECONDS:-30}"

# The browser page in headless Chromium (installs nodejs, npm and chromium
# as root).
bash tests/web/run.sh
