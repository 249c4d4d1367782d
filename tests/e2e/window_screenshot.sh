#!/usr/bin/env bash
# Starts the real program on a virtual X screen (xvfb-run) with a settings
# file that marks the install notice as sent, saves a picture of the screen
# once the window has settled (the open dialog of the first idle pass over
# it), and checks the program is still running. With a window closer it then
# checks the main window's title and size, cancels the open dialog and closes
# the window, as a user would, and checks
# that the program ends cleanly and its close wrote the settings, the stored
# load and save names as they were; without one it stops the program.
# Usage: window_screenshot.sh PROGRAM GRABBER OUTPUT.png [CLOSER]
set -eu
exe=$1 grab=$2 out=$3 closer=${4:-}
. "$(dirname "$0")/program_home.sh"
# Under the sanitizers the X and font libraries' own allocations at exit are
# not ours to judge; memory errors still end the program.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The names chosen in an earlier run; the dialog starts at the load name.
mkdir -p "$HOME/statements" "$HOME/reports"
printf '!Type:Bank\n' > "$HOME/statements/last.qif"
printf 'loadpath=%s\nsavepath=%s\n' "$HOME/statements/last.qif" "$HOME/reports/last.PDF" >> "$settings"

mkdir -p "$(dirname "$out")"
rm -f "$out"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  exe=$1 grab=$2 out=$3 closer=$4
  "$exe" & pid=$!
  "$grab" "$out" || { echo "no settled picture of the screen"; kill "$pid"; exit 1; }
  kill -0 "$pid" 2>/dev/null || { echo "the program ended before its picture was taken"; exit 1; }
  if [ -z "$closer" ]; then kill "$pid"; wait "$pid" || true; exit 0; fi
  # The window on the screen: its title with the version, 812 wide, and the
  # menu bar above a client area 539 high.
  shown=$("$closer" --find "Corvanet (") || { echo "no main window on the screen"; kill "$pid"; exit 1; }
  read -r size title <<<"$shown"
  echo "main window: $size \"$title\""
  case "$title" in "Corvanet (3.0.0.1"*")") ;; *) echo "unexpected title"; kill "$pid"; exit 1 ;; esac
  [ "${size%x*}" = 812 ] && [ "${size#*x}" -gt 539 ] || { echo "not the design size"; kill "$pid"; exit 1; }
  # Cancel the open dialog of the first idle pass: ask until it is gone.
  # Each wait has a deadline in wall-clock seconds long enough for a busy
  # machine.
  asked=0 end=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$end" ]; do
    if "$closer" "Please select a bank file to convert"; then asked=1; elif [ "$asked" = 1 ]; then break; fi
    sleep 0.2
  done
  [ "$asked" = 1 ] || { echo "no open dialog on the screen"; kill "$pid"; exit 1; }
  # Close the window; ask again while the program still runs.
  end=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$end" ]; do
    kill -0 "$pid" 2>/dev/null || break
    "$closer" "Corvanet (" || true
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null && { echo "the program did not end after its window closed"; kill "$pid"; exit 1; }
  wait "$pid" || { echo "the program ended with status $?"; exit 1; }
' _ "$exe" "$grab" "$out" "$closer"
test -s "$out"
echo "screenshot: $out"
if [ -n "$closer" ]; then
  for key in loadpath savepath qifdateformat formwidth Maximized country; do
    grep -q "^$key=" "$settings" || { echo "the close did not write $key"; cat "$settings"; exit 1; }
  done
  grep -q '^installed=45292$' "$settings" || { echo "the first-start marker changed"; exit 1; }
  # A cancelled open dialog and a session without Save change neither name.
  grep -qxF "loadpath=$HOME/statements/last.qif" "$settings" || { echo "loadpath changed"; cat "$settings"; exit 1; }
  grep -qxF "savepath=$HOME/reports/last.PDF" "$settings" || { echo "savepath changed"; cat "$settings"; exit 1; }
  echo "closed cleanly; settings written:"
  cat "$settings"
fi
