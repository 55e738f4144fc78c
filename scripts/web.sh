#!/usr/bin/env bash
# Builds the browser page into build/web/ (the real KEYFEED.COM,
# KEYTAPER.COM, KEYMACRO.COM and KEYSPOOL.COM in js-dos's DOSBox) and serves
# it on http://127.0.0.1:8000/ until Ctrl+C; PORT=8080 picks another port.
# As root it installs what is missing (nodejs, npm and the build tools);
# otherwise it names them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
need_packages build web

cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target web
exec node web/serve.mjs build/web "${PORT:-8000}"
