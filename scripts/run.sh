#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. With no display
# it runs under xvfb-run (the window then exists on a virtual screen only).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" build
exe="$root/build/app/corvanet"
if [ ! -x "$exe" ]; then
  echo "The build failed: it did not produce the program $exe." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program under xvfb-run (a virtual screen)."
  exec xvfb-run -a "$exe" "$@"
fi
exec "$exe" "$@"
