#!/usr/bin/env bash
# Builds KEYFEED.COM and KEYTAPER.COM and starts them in DOSBox. With a
# display, DOSBox opens with both programs and a sample macro on drive C:.
# Without one, a demo runs headless: KEYFEED loads a macro that types DIR
# and EXIT into a DOS shell, and the screen DOSBox shows is printed here.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v dosbox >/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q dosbox >/dev/null
  else
    echo "dosbox is not installed: run 'apt-get install dosbox' as root" >&2
    exit 1
  fi
fi

cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
for com in KEYFEED KEYTAPER; do echo "build/dos/$com.COM: $(stat -c %s build/dos/$com.COM) bytes"; done

drive=$(mktemp -d)
trap 'rm -rf "$drive"' EXIT
cp build/dos/KEYFEED.COM build/dos/KEYTAPER.COM dist/SAMPLE.DAT "$drive/"
conf=$drive/dosbox.conf

if [ -n "${DISPLAY:-}" ]; then
  printf '[autoexec]\nmount c "%s"\nc:\nKEYFEED ?\n' "$drive" > "$conf"
  exec dosbox -conf "$conf"
fi

# DEMO.DAT: D I R Enter E X I T Enter, each key followed by the separator.
printf 'D`I`R`\r`E`X`I`T`\r`' > "$drive/DEMO.DAT"
cp build/probes/VIDDUMP.COM "$drive/"
printf '@echo off\r\nKEYFEED DEMO.DAT\r\nCOMMAND\r\nVIDDUMP SCREEN.BIN\r\nexit\r\n' > "$drive/DEMO.BAT"
printf '[cpu]\ncycles=max\n[mixer]\nnosound=true\n[autoexec]\nmount c "%s"\nc:\nDEMO.BAT\n' "$drive" > "$conf"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 dosbox -conf "$conf" -noconsole -exit >/dev/null 2>&1 || true

screen=$(ls "$drive" | grep -i '^screen.bin$' || true)
[ -n "$screen" ] || { echo "DOSBox left no screen image" >&2; exit 1; }
echo "KEYFEED DEMO.DAT typed DIR and EXIT into COMMAND; DOSBox's screen:"
echo "+$(printf '%080d' 0 | tr 0 -)+"
# Page 0 of the 80x25 text screen: a character, then its attribute.
head -c 4000 "$drive/$screen" | od -An -v -tu1 -w160 |
  LC_ALL=C awk '{ line = ""; for (i = 1; i <= NF; i += 2) line = line sprintf("%c", ($i < 32 ? 32 : $i)); print "|" line "|" }' |
  { iconv -f IBM437 -t UTF-8 2>/dev/null || LC_ALL=C tr '\200-\377' '#'; }
echo "+$(printf '%080d' 0 | tr 0 -)+"
