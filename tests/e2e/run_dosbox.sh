#!/bin/bash
# Runs DOSBox once on a prepared configuration and waits for it to end.
#   run_dosbox.sh CONFIG TIMEOUT_SECONDS [KEYS_FILE]
# Without a keys file DOSBox runs headless (SDL's dummy video driver).
# With one, DOSBox runs on a private Xvfb display and the keys file is
# played into its window with xdotool, one step per line:
#   wait NAME   wait (up to 10 s) until the host file NAME exists
#   sleep SEC   pause
#   type TEXT   type the text
#   key NAMES   press X key names (Return, F1, shift+grave, ...)
# Exit status: DOSBox's, or 124 when the timeout ended it, or 125 when the
# display or the window did not come up.
set -u
config=$1
limit=$2
keys=${3:-}
export SDL_AUDIODRIVER=dummy

if [ -z "$keys" ]; then
  SDL_VIDEODRIVER=dummy exec timeout -k 2 "$limit" dosbox -conf "$config" -noconsole -exit
fi

work=$(mktemp -d)
cleanup() {
  [ -n "${dosbox_pid:-}" ] && kill "$dosbox_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the pipe.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 400); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || exit 125
export DISPLAY=":$(head -n1 "$work/display")"

timeout -k 2 "$limit" dosbox -conf "$config" -noconsole -exit >/dev/null 2>&1 &
dosbox_pid=$!
# Under load (many DOSBox runs at once) the window may take a while.
window=$(timeout 30 xdotool search --sync --onlyvisible --name DOSBox 2>/dev/null | head -n1)
[ -n "$window" ] || exit 125
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"

drive=$(sed -n 's/^mount c "\(.*\)"$/\1/p' "$config")
while IFS= read -r line || [ -n "$line" ]; do
  verb=${line%% *}
  arg=${line#* }
  case $verb in
    wait) for _ in $(seq 200); do [ -e "$drive/$arg" ] && break; sleep 0.05; done ;;
    sleep) sleep "$arg" ;;
    type) xdotool type --delay 60 -- "$arg" ;;
    key) xdotool key --delay 60 $arg ;;
  esac
done <"$keys"

wait "$dosbox_pid"
status=$?
dosbox_pid=
exit $status
