#!/usr/bin/env bash
# Runs the headless demo and checks what a newcomer sees: the command as
# typed at the prompt, then the prompt running the loaded keys (DIR listing
# only the product's files, all four programs among them, EXIT), the two
# lines on what happened and what to try, one screen, no DOSBox banner.
#   check_demo.sh DEMO_SCRIPT BUILD_DIR
# Exit 77 (skipped) when dosbox is not installed.
set -uo pipefail
command -v dosbox >/dev/null || { echo "dosbox is not installed"; exit 77; }
out=$(bash "$1" "$2") || { echo "FAIL: the demo failed"; echo "$out"; exit 1; }
echo "$out"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The screen's rows, without the frame.
rows=$(sed -n 's/^|\(.*\)|$/\1/p' <<<"$out" | sed 's/ *$//')
[ "$(wc -l <<<"$rows")" -le 25 ] || fail "the screen has more than 25 rows"
# These rows, in this order, each one once.
expected=('C:\>KEYFEED DEMO.DAT' 'C:\>DIR' 'Directory of C:\.' 'DEMO     DAT' 'KEYFEED  COM'
          'KEYMACRO COM' 'KEYSPOOL COM' 'KEYTAPER COM' 'SAMPLE   DAT' '    6 File(s)' 'C:\>EXIT'
          'KEYFEED DEMO.DAT put D I R Enter E X I T Enter into the keyboard buffer,'
          'and the prompt typed them. Try KEYTAPER, KEYMACRO ?, KEYSPOOL ? or KEYFEED ?')
last=0
for want in "${expected[@]}"; do
  at=$(grep -nF -- "$want" <<<"$rows" | cut -d: -f1 | tr '\n' ' ' | sed 's/ $//')
  if [ "$(wc -w <<<"$at")" != 1 ]; then
    fail "'$want' is on row(s) '${at}', not on one row"
  elif [ "$at" -le "$last" ]; then
    fail "'$want' (row $at) comes before what should precede it"
  else
    last=$at
  fi
done
grep -qiE 'dosbox|have fun|viddump|demo +bat|screen +bin' <<<"$rows" && fail "the screen shows a harness file or DOSBox's banner"
exit "$failures"
