#!/usr/bin/env bash
# Starts the program in a window and plays a drag and a key on it with real X events (xdotool), so
# the run goes through the window's own event path. Usage: drive_window.sh PROGRAM ARGS...
set -u
"$@" &
program=$!
window=""
for _ in $(seq 1 200); do
  window=$(xdotool search --name "Shop Raid" 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.05
done
if [ -z "$window" ]; then
  echo "drive_window: no window appeared" >&2
  kill "$program" 2>/dev/null
  wait "$program"
  exit 1
fi
# A slow build (the sanitizers) may still be starting up: give it time, and move the pointer in
# first so the window has the pointer's focus before the button goes down.
sleep 1.5
xdotool mousemove --window "$window" 260 500
sleep 0.3
xdotool mousemove --window "$window" 270 500 mousedown 1
sleep 0.3
xdotool mousemove --window "$window" 350 500
sleep 0.3
xdotool mousemove --window "$window" 470 520
sleep 1
xdotool mousemove --window "$window" 270 300
sleep 0.3
xdotool mouseup 1 key space
wait "$program"
