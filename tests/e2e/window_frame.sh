#!/usr/bin/env bash
# The real program under a window manager (openbox) on a virtual X screen:
# - a size stored larger than the screen opens with the whole window, title
#   bar and borders included, on the screen, and the close stores what was
#   shown;
# - a window closed maximised comes back, un-maximised, exactly where it was,
#   round after round, and a normal close and restart does not move it.
# Every step waits for what it expects, with a deadline long enough for a
# busy machine. Skipped (77) without xvfb-run, openbox or xdotool.
# Usage: window_frame.sh PROGRAM FRAME_TOOL OUTPUT-FOLDER SCREEN (e.g. 1024x768)
set -eu
exe=$1 frame_tool=$2 out=$3 screen=$4
here=$(cd "$(dirname "$0")" && pwd)
for tool in openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
. "$here/program_home.sh"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$out"

xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
set -u
exe=$1 frame_tool=$2 out=$3 screen=$4 rc=$5 settings=$6
screen_w=${screen%x*} screen_h=${screen#*x}
fail() { echo "FAIL: $*"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; kill "$wm" 2>/dev/null; exit 1; }
# Every wait is for a state, with a deadline in seconds of wall-clock time
# long enough for a machine busy with other work: a slow step only takes
# longer, and only a state that never comes fails the test.
patience=60
# Runs "$@" until it succeeds, for at most $patience seconds.
until_true() {
  local end=$((SECONDS + patience))
  until "$@"; do [ "$SECONDS" -lt "$end" ] || return 1; sleep 0.1; done
}
# Asks for something with keys $2 given to window $1 until "${@:3}" holds.
# The keys may toggle (maximised and back): they are given again only when
# nothing has come of them for a third of the patience, so that a slow
# answer is not undone by a second request.
ask_until() {
  local w=$1 keys=$2 end
  shift 2
  "$@" && return 0
  for _ in 1 2 3; do
    timeout 20 xdotool windowactivate --sync "$w" >/dev/null 2>&1
    xdotool key "$keys"
    end=$((SECONDS + patience / 3))
    until "$@"; do [ "$SECONDS" -lt "$end" ] || continue 2; sleep 0.1; done
    return 0
  done
  return 1
}

# The window manager, started again should it end before it runs (seen
# rarely on a loaded machine, with nothing in its log): the windows are
# what is tested, not its start.
wm_ended() { ! kill -0 "$wm" 2>/dev/null; }
wm_runs() { "$frame_tool" --wm || wm_ended; }
for try in 1 2 3; do
  openbox ${OPENBOX_DEBUG:+--debug} --config-file "$rc" >"$out/openbox.log" 2>&1 & wm=$!
  until_true wm_runs
  wm_ended || break
  wait "$wm"; echo "the window manager ended with status $? (try $try): $(cat "$out/openbox.log")"
done
"$frame_tool" --wm || fail "the window manager did not start: $(cat "$out/openbox.log")"

preset() { printf "[main]\ninstalled=45292\n%s" "$1" > "$settings"; }
stored() { for k in formleft formtop formwidth formheight Maximized; do grep -m1 "^$k=" "$settings" | tr "\n" " "; done; }
geometry() { "$frame_tool" "$wid"; }
# The shown window of the program whose title begins with $1.
window_titled() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    case "$(xdotool getwindowname "$w" 2>/dev/null)" in "$1"*) echo "$w"; return 0 ;; esac
  done
  return 1
}
no_dialog() { ! window_titled "Please select a bank file" >/dev/null; }
start() {
  "$exe" & pid=$!
  wid=""
  until_true window_titled "Please select a bank file" >/dev/null || fail "no open dialog"
  ask_until "$(window_titled "Please select a bank file")" Escape no_dialog || fail "the open dialog did not close"
  main_shown() { wid=$(window_titled "Corvanet ("); }
  until_true main_shown || fail "no main window: $(for w in $(xdotool search --pid "$pid"); do xdotool getwindowname "$w"; done)"
}
close() {
  ended() { ! kill -0 "$pid" 2>/dev/null; }
  ask_until "$wid" alt+F4 ended || fail "the window did not close"
  wait "$pid" || fail "the program ended with status $?"
  pid=""
}
maximised_is() { read -r _ _ _ _ _ _ _ _ m <<<"$(geometry)"; [ "$m" = "$1" ]; }
toggle_maximised() {
  ask_until "$wid" alt+F10 maximised_is "$1" || fail "the window did not become maximised=$1: $(geometry)"
}
# The frame at X,Y around a window of W x H, once the window settles there.
shows_at() { read -r x y w h _ _ _ _ m <<<"$(geometry)"; [ "$m $x $y $w $h" = "0 $1 $2 $3 $4" ]; }
expect_at() { until_true shows_at "$@" || fail "expected the frame at $1,$2 around ${3}x$4, got: $(geometry)"; }

# 1. Stored larger than the screen: the window fills the screen, frame included.
preset "formwidth=1270
formheight=880
formleft=0
formtop=0
"
start
fits() {
  read -r x y w h l r t b m <<<"$(geometry)"
  want_w=$(( 1270 < screen_w - l - r ? 1270 : screen_w - l - r ))
  want_h=$(( 880 < screen_h - t - b ? 880 : screen_h - t - b ))
  [ "$m" = 0 ] && [ "$w" = "$want_w" ] && [ "$h" = "$want_h" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] &&
    [ $((x + l + w + r)) -le "$screen_w" ] && [ $((y + t + h + b)) -le "$screen_h" ] && [ $((t + b)) -gt 0 ]
}
until_true fits || fail "the framed window does not fit the ${screen} screen: $(geometry)"
read -r x y w h _ <<<"$(geometry)"
echo "fitted: frame at $x,$y around ${w}x$h on $screen"
import -window root "$out/fitted.png" 2>/dev/null || true
close
[ "$(stored)" = "formleft=$x formtop=$y formwidth=$w formheight=$h Maximized=0 " ] || fail "stored $(stored)"
start
expect_at "$x" "$y" "$w" "$h"
close
[ "$(stored)" = "formleft=$x formtop=$y formwidth=$w formheight=$h Maximized=0 " ] || fail "restart stored $(stored)"

# 2. Closed maximised, round after round: back where it was each time.
preset "formwidth=700
formheight=500
formleft=100
formtop=80
"
start
expect_at 100 80 700 500
toggle_maximised 1
close
want="formleft=100 formtop=80 formwidth=700 formheight=500 Maximized=1 "
[ "$(stored)" = "$want" ] || fail "closed maximised, stored $(stored)"
for round in 1 2 3; do
  start
  until_true maximised_is 1 || fail "round $round did not open maximised: $(geometry)"
  toggle_maximised 0
  expect_at 100 80 700 500
  toggle_maximised 1
  close
  [ "$(stored)" = "$want" ] || fail "round $round stored $(stored)"
  echo "round $round: un-maximised at 100,80 700x500"
done
# Back to normal and closed so: it stays.
start
toggle_maximised 0
expect_at 100 80 700 500
close
[ "$(stored)" = "formleft=100 formtop=80 formwidth=700 formheight=500 Maximized=0 " ] || fail "normal close stored $(stored)"
kill "$wm" 2>/dev/null
echo "no part of the window off the screen, no creep"
' _ "$exe" "$frame_tool" "$out" "$screen" "$here/openbox-rc.xml" "$settings"
