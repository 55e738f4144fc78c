#!/usr/bin/env bash
# Builds KEYFEED.COM, KEYTAPER.COM, KEYMACRO.COM and KEYSPOOL.COM and runs the
# demo in DOSBox (scripts/demo.sh): KEYFEED DEMO.DAT at the prompt, then the
# prompt typing DIR and EXIT by itself, and two lines on what to try next.
# With a display, DOSBox's window shows it and the prompt then waits for
# you, the four programs and a sample macro on drive C:; without one, the
# screen DOSBox showed is printed here. Before it, keyrun answers INSTPROB,
# the project's probe installer, headless (scripts/keyrun_demo.sh): its
# script, keyrun's summary line and the installer's last screen.
# Installs what it needs as root (scripts/packages.sh: build, demo);
# otherwise names the missing packages and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
need_packages build demo

cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target dos_programs dos_probes keyrun >/dev/null
for com in KEYFEED KEYTAPER KEYMACRO KEYSPOOL; do echo "build/dos/$com.COM: $(stat -c %s build/dos/$com.COM) bytes"; done

echo
bash scripts/keyrun_demo.sh build
echo

if [ -n "${DISPLAY:-}" ]; then
  exec bash scripts/demo.sh build --window
fi
bash scripts/demo.sh build
