#!/usr/bin/env bash
# The page tests: builds build/web/ and runs tests/web/*.test.mjs with node's
# test runner, playwright-core driving headless Chromium against a static
# server on 127.0.0.1. As root it installs nodejs, npm and chromium when
# they are missing; otherwise it names them.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
need_packages build web browser

cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target web
node --test tests/web/*.test.mjs
