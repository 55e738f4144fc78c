#!/usr/bin/env bash
# keyrun's demo: INSTPROB, the project's probe installer (an intro that
# polls the keyboard, three questions each after emptying the keyboard
# buffer), answered from a script by keyrun in headless DOSBox. Prints the
# script, the command, keyrun's summary line and the installer's last screen.
#   keyrun_demo.sh [BUILD_DIR]   (BUILD_DIR defaults to build; needs dosbox
#                                 and a build of keyrun and the probes)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
for f in "$build/host/keyrun" "$build/probes/INSTPROB.COM"; do
  [ -f "$f" ] || { echo "$f is missing: build first (bash scripts/run.sh)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/drive"
cp "$build/probes/INSTPROB.COM" "$work/drive/"
cat > "$work/answers.txt" <<'SCRIPT'
; INSTPROB's answers, each once its question shows
WaitFor:"Directory" "C:\GAME" Enter
WaitFor:"(Y/N)" "y"
WaitFor:"name:" "Ada" Enter
OnTimeout: Esc
SCRIPT
echo "keyrun answers INSTPROB, the project's probe installer, from answers.txt:"
sed 's/^/    /' "$work/answers.txt"
echo "$ keyrun -C drive --timeout 2m --screen screen.txt answers.txt INSTPROB 7"
status=0
(cd "$work" && "$build/host/keyrun" -C drive --timeout 2m --screen screen.txt answers.txt INSTPROB 7) 2>&1 || status=$?
echo "exit code $status; INSTPROB's last screen:"
rule="+$(printf '%080d' 0 | tr 0 -)+"
echo "$rule"
while IFS= read -r line; do printf '|%-80s|\n' "$line"; done < "$work/screen.txt"
echo "$rule"
[ "$status" -eq 7 ]
