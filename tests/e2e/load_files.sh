#!/usr/bin/env bash
# Runs e2e_load_files on a virtual X screen (xvfb-run) in a throw-away home
# whose settings already count the install notice as sent, so the program
# reaches no network; then checks both pictures and the stored load path.
# Usage: load_files.sh DRIVER OUTPUT_FOLDER ROWS FILE...
set -eu
driver=$1 out=$2 rows=$3
shift 3
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config/Quillmarsh" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
# In sanitizer builds: what the X platform's system libraries keep is not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
settings="$XDG_CONFIG_HOME/Quillmarsh/Corvanet.ini"
# QIF dates in month/day/year order, whatever the locale prefers.
printf '[main]\ninstalled=45292\nqifdateformat=0\n' > "$settings"

mkdir -p "$out"
rm -f "$out/grid.png" "$out/source.png"
xvfb-run -a -s "-screen 0 1280x800x24" "$driver" "$out" "$rows" "$@"
test -s "$out/grid.png"
test -s "$out/source.png"
# The close wrote the first chosen file as the next start's load path.
grep -qxF "loadpath=$1" "$settings" || { echo "loadpath not stored:"; cat "$settings"; exit 1; }
echo "pictures: $out/grid.png $out/source.png"
