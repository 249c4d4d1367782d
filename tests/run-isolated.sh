#!/usr/bin/env bash
# Runs one test program in a private, throw-away environment: its own HOME,
# configuration and runtime folders, the offscreen platform and a fixed locale,
# so no test reads or writes the user's files or depends on the machine's settings.
set -eu
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config" "$scratch/runtime" "$scratch/data" "$scratch/tmp"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" LANG=C.UTF-8 LC_ALL=C.UTF-8
# As root, file permissions bind nobody; without the two capabilities that
# override them, the tests of unreadable files and read-only folders run as
# they would for a user instead of being skipped.
no_override=(setpriv --bounding-set -dac_override,-dac_read_search)
if [ "$(id -u)" -eq 0 ] && "${no_override[@]}" true 2>/dev/null; then
  "${no_override[@]}" "$@"
else
  "$@"
fi
