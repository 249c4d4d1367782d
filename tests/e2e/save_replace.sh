#!/usr/bin/env bash
# Runs e2e_save_replace on a virtual X screen in a throw-away home, with
# exists.pdf already in the output folder: the driver answers No on Save and
# Yes on the preview's PDF button; afterwards exists.pdf holds the report.
# WM, when set, is a window manager started on the screen first (openbox),
# so the pictures show window frames.
# Usage: save_replace.sh DRIVER OUTPUT_FOLDER FILE
set -eu
driver=$1 out=$2 file=$3
[ -r "$file" ] || { echo "cannot read $file"; exit 1; }
. "$(dirname "$0")/program_home.sh"
command -v pdftotext >/dev/null || { echo "poppler-utils are not installed"; exit 77; }
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
printf 'qifdateformat=0\n' >> "$settings"

mkdir -p "$out"
rm -f "$out"/*.png "$out/exists.pdf" "$out/exists." "$out/exists.pdf.pdf"
printf 'not a report\n' > "$out/exists.pdf"
export WM="${WM:-}"
xvfb-run -a -s "-screen 0 1280x900x24" \
  sh -c '
    # The window manager is waited for (its check window on the root), for
    # at most a minute on a busy machine.
    if [ -n "$WM" ]; then
      $WM & i=0
      until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        i=$((i + 1)); [ "$i" -le 600 ] || { echo "the window manager did not start"; exit 1; }
        sleep 0.1
      done
    fi
    exec "$@"' sh "$driver" "$out" "$file"
test -s "$out/save_dialog.png"
test -s "$out/save_question.png"
test -s "$out/pdf_question.png"
[ ! -e "$out/exists." ] || { echo "a file named exists. was written"; exit 1; }
pdftotext "$out/exists.pdf" - | grep -q 'Transactions' || { echo "exists.pdf does not hold the report"; exit 1; }
echo "pictures: $out/save_dialog.png $out/save_question.png $out/pdf_question.png"
