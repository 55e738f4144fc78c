#!/bin/bash
# Runs DOSBox once on a prepared configuration and waits for it to end.
#   run_dosbox.sh CONFIG TIMEOUT_SECONDS [KEYS_FILE]
# Without a keys file DOSBox runs headless (SDL's dummy video driver); keys
# a run needs then come from the KEYPLAY probe inside it, in DOSBox's own
# time. With one, DOSBox runs on a private Xvfb display and the keys file is
# played into its window with xdotool, one step per line:
#   wait NAME   wait until the file NAME exists on drive C:, for instance
#               the KEYWAIT file KEYPLAY writes once a program waits for a
#               key that the keyboard is to type
#   sleep SEC   pause
#   type TEXT   type the text
#   key NAMES   press X key names (Return, F1, shift+grave, ...)
# Every wait is bounded by a limit generous enough for a machine with every
# core busy; one that runs out names what it waited for on standard error.
# Exit status: DOSBox's, or 124 when the timeout ended it, or 125 when the
# display or the window did not come up or a wait ran out.
set -u
config=$1
limit=$2
keys=${3:-}
export SDL_AUDIODRIVER=dummy
# Seconds to wait for Xvfb, for DOSBox's window, and for each file.
wait_limit=120

# dosbox_ended STATUS: says why a run ended early, then exits with STATUS.
dosbox_ended() {
  [ "$1" -eq 124 ] && echo "run_dosbox: DOSBox did not end within $limit s and was stopped" >&2
  exit "$1"
}

if [ -z "$keys" ]; then
  SDL_VIDEODRIVER=dummy timeout -k 2 "$limit" dosbox -conf "$config" -noconsole -exit
  dosbox_ended $?
fi

work=$(mktemp -d)
cleanup() {
  [ -n "${dosbox_pid:-}" ] && kill "$dosbox_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# give_up WHAT: the bench could not drive the run.
give_up() {
  echo "run_dosbox: gave up after $wait_limit s waiting for $1" >&2
  [ -s "$work/dosbox.log" ] && { echo "run_dosbox: DOSBox said:" >&2; tail -n 5 "$work/dosbox.log" >&2; }
  exit 125
}

# Xvfb picks a free display number itself and writes it to the pipe. An X
# server resets when its last client leaves, and a client that connects
# during the reset is turned away: DOSBox's video start-up connects twice,
# and xdotool connects for each search, so the server must never reset
# (else DOSBox now and then says "Couldn't open X11 display"). A key held
# down by a slow xdotool must not repeat.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset -ardelay 60000 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
deadline=$((SECONDS + wait_limit))
until [ -s "$work/display" ]; do
  [ $SECONDS -ge $deadline ] && give_up "Xvfb to report its display"
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "run_dosbox: Xvfb ended before it reported a display; it said:" >&2
    tail -n 5 "$work/xvfb.log" >&2
    exit 125
  fi
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$work/display")"

timeout -k 2 "$limit" dosbox -conf "$config" -noconsole -exit >"$work/dosbox.log" 2>&1 &
dosbox_pid=$!
# check_dosbox WHAT: ends the run, saying so, when DOSBox has ended before
# WHAT came.
check_dosbox() {
  kill -0 "$dosbox_pid" 2>/dev/null && return 0
  wait "$dosbox_pid"
  local status=$?
  dosbox_pid=
  echo "run_dosbox: DOSBox ended (status $status) before $1; it said:" >&2
  tail -n 5 "$work/dosbox.log" >&2
  [ "$status" -eq 0 ] && status=125
  dosbox_ended "$status"
}
deadline=$((SECONDS + wait_limit))
window=
until [ -n "$window" ]; do
  check_dosbox "its window appeared"
  [ $SECONDS -ge $deadline ] && give_up "DOSBox's window on display $DISPLAY"
  sleep 0.1
  window=$(xdotool search --onlyvisible --name DOSBox 2>/dev/null | head -n1)
done
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"

drive=$(sed -n 's/^mount c "\(.*\)"$/\1/p' "$config")
while IFS= read -r line || [ -n "$line" ]; do
  verb=${line%% *}
  arg=${line#* }
  case $verb in
    wait)
      deadline=$((SECONDS + wait_limit))
      until [ -e "$drive/$arg" ]; do
        check_dosbox "C:\\$arg appeared"
        [ $SECONDS -ge $deadline ] && give_up "C:\\$arg"
        sleep 0.05
      done ;;
    sleep) sleep "$arg" ;;
    type) xdotool type --delay 60 -- "$arg" ;;
    key) xdotool key --delay 60 $arg ;;
  esac
done <"$keys"

wait "$dosbox_pid"
status=$?
dosbox_pid=
dosbox_ended $status
