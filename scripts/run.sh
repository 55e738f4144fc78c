#!/usr/bin/env bash
# Builds KEYFEED.COM, KEYTAPER.COM and KEYMACRO.COM and starts them in
# DOSBox. With a display, DOSBox opens with the three programs and a sample
# macro on drive C:.
# Without one, the headless demo runs (scripts/demo.sh): KEYFEED DEMO.DAT
# at the prompt, then the prompt typing DIR and EXIT by itself.
# Installs what it needs as root (scripts/packages.sh: build, demo);
# otherwise names the missing packages and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
need_packages build demo

cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target dos_programs dos_probes >/dev/null
for com in KEYFEED KEYTAPER KEYMACRO; do echo "build/dos/$com.COM: $(stat -c %s build/dos/$com.COM) bytes"; done

if [ -n "${DISPLAY:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/c"
  cp build/dos/KEYFEED.COM build/dos/KEYTAPER.COM build/dos/KEYMACRO.COM dist/SAMPLE.DAT "$work/c/"
  printf '[autoexec]\nmount c "%s"\nc:\nKEYFEED ?\n' "$work/c" > "$work/dosbox.conf"
  dosbox -conf "$work/dosbox.conf"
  exit
fi
bash scripts/demo.sh build
