#!/usr/bin/env bash
# Runs e2e_load_files on a virtual X screen (xvfb-run) in a throw-away home
# whose settings already count the install notice as sent, so the program
# reaches no network; then checks both pictures and the stored load path.
# With MESSAGE set, the loading must show a message whose text holds it,
# and its picture is kept as message.png.
# Usage: load_files.sh DRIVER OUTPUT_FOLDER ROWS FILE...
set -euo pipefail
driver=$1 out=$2 rows=$3
shift 3
. "$(dirname "$0")/program_home.sh"
# In sanitizer builds: what the X platform's system libraries keep is not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# QIF dates in month/day/year order, whatever the locale prefers.
printf 'qifdateformat=0\n' >> "$settings"

mkdir -p "$out"
rm -f "$out/grid.png" "$out/source.png" "$out/message.png"
xvfb-run -a -s "-screen 0 1280x800x24" "$driver" "$out" "$rows" "$@" | tee "$scratch/driver.log"
test -s "$out/grid.png"
test -s "$out/source.png"
if [ -n "${MESSAGE:-}" ]; then
  test -s "$out/message.png" || { echo "no message was shown"; exit 1; }
  grep -qF "$MESSAGE" "$scratch/driver.log" || { echo "the message does not say: $MESSAGE"; exit 1; }
elif grep -q '^message: ' "$scratch/driver.log"; then
  echo "an unexpected message was shown"; exit 1
fi
# The close wrote the first chosen file as the next start's load path.
grep -qxF "loadpath=$1" "$settings" || { echo "loadpath not stored:"; cat "$settings"; exit 1; }
echo "pictures: $out/grid.png $out/source.png"
