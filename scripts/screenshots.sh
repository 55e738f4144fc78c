#!/usr/bin/env bash
# Remakes the README's pictures: KEYTAPER's recording screen and KEYFEED's
# help page, as DOSBox shows them. DOSBox runs on a private Xvfb display,
# xdotool types into it, and DOSBox's own screenshot key (Ctrl+F5) saves
# the emulated screen as a PNG file. Then the browser page, built from this
# tree, as headless Chromium shows it once the sample macro has run.
#   bash scripts/screenshots.sh          all three pictures
#   bash scripts/screenshots.sh web      only the page's (docs/web-page.png)
# Needs: dosbox xvfb xdotool (not for web) nodejs npm chromium, and a build
# (cmake -S . -B build && cmake --build build).
set -euo pipefail
cd "$(dirname "$0")/.."
only=${1:-all}
case $only in all|web) ;; *) echo "usage: bash scripts/screenshots.sh [web]" >&2; exit 2 ;; esac
[ -f build/dos/KEYFEED.COM ] || { echo "build the programs first" >&2; exit 1; }

# The page, from build/web as the web target writes it now.
web_shot() {
  cmake --build build --target web >/dev/null
  node tests/web/page_screenshot.mjs docs/web-page.png
}
if [ "$only" = web ]; then
  web_shot
  exit 0
fi

for tool in dosbox Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "$tool is missing: apt-get install dosbox xvfb xdotool" >&2; exit 1; }
done

# shot NAME BATCH_LINES KEYS: runs the batch lines, plays the keys and
# copies the one capture DOSBox made to docs/NAME.png.
shot() {
  local name=$1 batch=$2 keys=$3
  local work
  work=$(mktemp -d)
  mkdir -p "$work/c" "$work/captures"
  cp build/dos/KEYFEED.COM build/dos/KEYTAPER.COM dist/SAMPLE.DAT "$work/c/"
  printf '@echo off\r\necho ready>READY\r\n%s\r\nexit\r\n' "$batch" > "$work/c/RUN.BAT"
  printf '[sdl]\nusescancodes=false\n[dosbox]\ncaptures=%s\n[cpu]\ncycles=max\n[mixer]\nnosound=true\n[autoexec]\nmount c "%s"\nc:\nRUN.BAT\n' \
    "$work/captures" "$work/c" > "$work/dosbox.conf"
  printf '%s\n' "$keys" > "$work/keys"
  bash tests/e2e/run_dosbox.sh "$work/dosbox.conf" 60 "$work/keys" || true
  local png
  png=$(find "$work/captures" -name '*.png' | head -n1)
  [ -n "$png" ] || { echo "DOSBox saved no screenshot for $name" >&2; rm -rf "$work"; exit 1; }
  cp "$png" "docs/$name.png"
  echo "docs/$name.png"
  rm -rf "$work"
}

shot keytaper-recording "KEYTAPER" "wait READY
sleep 1
type macro.dat
key Return
sleep 0.5
type dir
key F1 Up
type a
sleep 0.5
key ctrl+F5
sleep 1
type ~
sleep 1"

shot keyfeed-help "KEYFEED ?" "wait READY
sleep 1
key ctrl+F5
sleep 1
key space
sleep 1"

web_shot
