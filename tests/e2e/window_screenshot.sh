#!/usr/bin/env bash
# Starts the real program on a virtual X screen (xvfb-run), saves a picture
# of the screen once the window has settled, checks the program is still
# running, and stops it. Usage: window_screenshot.sh PROGRAM GRABBER OUTPUT.png
set -eu
exe=$1 grab=$2 out=$3
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config/Quillmarsh" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
# The install notice counts as sent, so the program reaches no network.
printf '[main]\ninstalled=45292\n' > "$XDG_CONFIG_HOME/Quillmarsh/Corvanet.ini"

mkdir -p "$(dirname "$out")"
rm -f "$out"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" & pid=$!
  "$2" "$3"; grabbed=$?
  running=0
  kill -0 "$pid" 2>/dev/null && running=1
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$running" = 1 ] || { echo "the program ended before its picture was taken"; exit 1; }
  exit "$grabbed"
' _ "$exe" "$grab" "$out"
test -s "$out"
echo "screenshot: $out"
