#!/usr/bin/env bash
# The demo: at the DOS prompt, KEYFEED DEMO.DAT loads the keys D I R Enter
# E X I T Enter; the prompt then reads them as if typed: it lists drive C:
# and leaves, and two lines say what happened and what to try next.
#   demo.sh [BUILD_DIR]           headless: DOSBox runs without a display and
#                                 the screen it showed is printed here
#   demo.sh BUILD_DIR --window    in DOSBox's window (needs a display): the
#                                 same screen, then the prompt waits for you
# (BUILD_DIR defaults to build; needs dosbox and a build.) Drive C: holds only
# the four programs, the sample and the demo macro; the batch that runs the
# demo and the screen dump live on drive D:.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
window=false
[ "${2:-}" = --window ] && window=true
programs=("$build/dos/KEYFEED.COM" "$build/dos/KEYTAPER.COM" "$build/dos/KEYMACRO.COM" "$build/dos/KEYSPOOL.COM")
for f in "${programs[@]}" "$build/probes/VIDDUMP.COM"; do
  [ -f "$f" ] || { echo "$f is missing: build first (bash scripts/run.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/c" "$work/d"
cp "${programs[@]}" "$root/dist/SAMPLE.DAT" "$work/c/"
# DEMO.DAT: each key followed by the separator.
printf 'D`I`R`\r`E`X`I`T`\r`' > "$work/c/DEMO.DAT"
cp "$build/probes/VIDDUMP.COM" "$work/d/"
# The screen is cleared, then echo is on for the one line a user would
# type; COMMAND, a second shell, reads the loaded keys at its prompt. Once
# that shell has gone, two lines tell what happened; headless, VIDDUMP then
# saves the text screen and DOSBox ends, in the window the prompt waits.
{
  printf '@echo off\r\ncls\r\necho on\r\nKEYFEED DEMO.DAT\r\n@command\r\n@echo off\r\n'
  printf 'echo %s\r\n' "KEYFEED DEMO.DAT put D I R Enter E X I T Enter into the keyboard buffer," \
    "and the prompt typed them. Try KEYTAPER, KEYMACRO ?, KEYSPOOL ? or KEYFEED ?"
  $window || printf '@d:\\viddump d:\\screen.bin\r\n@exit\r\n'
} > "$work/d/DEMO.BAT"
# DOSBox's shell greets each new shell with a banner: its language file
# can set that message, here to nothing.
printf ':SHELL_STARTUP_BEGIN\n.\n:SHELL_STARTUP_CGA\n.\n:SHELL_STARTUP_HERC\n.\n:SHELL_STARTUP_END\n.\n' \
  > "$work/quiet.lng"
printf '[dosbox]\nlanguage=%s\n[cpu]\ncycles=max\n[mixer]\nnosound=true\n[autoexec]\nmount c "%s"\nmount d "%s"\nc:\nd:\\demo.bat\n' \
  "$work/quiet.lng" "$work/c" "$work/d" > "$work/dosbox.conf"
if $window; then
  dosbox -conf "$work/dosbox.conf" -noconsole
  exit
fi
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 dosbox -conf "$work/dosbox.conf" -noconsole -exit \
  >/dev/null 2>&1 || true

screen=$(find "$work/d" -maxdepth 1 -iname screen.bin | head -n1)
[ -n "$screen" ] || { echo "DOSBox left no screen image" >&2; exit 1; }
echo "KEYFEED DEMO.DAT loaded D I R Enter E X I T Enter; the DOS prompt read them as typed keys."
echo "DOSBox's screen:"
rule="+$(printf '%080d' 0 | tr 0 -)+"
echo "$rule"
# Page 0 of the 80x25 text screen, a character then its attribute per
# cell, down to the last row that is not blank.
head -c 4000 "$screen" | od -An -v -tu1 -w160 |
  LC_ALL=C awk '{ line = ""; for (i = 1; i <= NF; i += 2) line = line sprintf("%c", ($i < 32 ? 32 : $i))
                  rows[NR] = line; if (line ~ /[^ ]/) last = NR }
                END { for (r = 1; r <= last; r++) print "|" rows[r] "|" }' |
  { iconv -f IBM437 -t UTF-8 2>/dev/null || LC_ALL=C tr '\200-\377' '#'; }
echo "$rule"
