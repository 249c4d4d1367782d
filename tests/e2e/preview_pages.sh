#!/usr/bin/env bash
# Runs e2e_preview_pages on a virtual X screen 1280 x 900 (lower than the
# preview's design height) in a throw-away home, then checks the PDF that the
# preview's PDF button wrote after landscape was chosen: landscape pages,
# each with its page footer at the paper's bottom margin. The first page is
# rendered beside the pictures for a person to look at. With REPORT_HOLDS
# set ("text|text|..."), the report's text must hold each of those texts.
# Usage: preview_pages.sh DRIVER OUTPUT_FOLDER FILE
set -eu
driver=$1 out=$2 file=$3
[ -r "$file" ] || { echo "cannot read $file"; exit 1; }
. "$(dirname "$0")/program_home.sh"
command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null || { echo "poppler-utils are not installed"; exit 77; }
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
printf 'qifdateformat=0\n' >> "$settings"

mkdir -p "$out"
rm -f "$out/preview_portrait.png" "$out/preview_landscape.png" "$out/report.pdf" "$out/report_page1.png"
xvfb-run -a -s "-screen 0 1280x900x24" "$driver" "$out" "$file"
test -s "$out/preview_portrait.png"
test -s "$out/preview_landscape.png"
pdf=$out/report.pdf
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
sizes=$(pdfinfo -f 1 -l "$pages" "$pdf" | grep -c 'size: *792 x 612 pts' || true)
[ "$sizes" = "$pages" ] || { echo "not every page is letter landscape:"; pdfinfo -f 1 -l "$pages" "$pdf"; exit 1; }
# The footer band (5.6 mm) ends at the bottom margin (10 mm): on a page
# 612 pt high its text lies between 567.6 and 583.7 pt from the top.
footers=$(pdftotext -bbox "$pdf" - | awk -F'"' '/>Page</ { if ($4 >= 567.5 && $8 <= 583.8) ok++; else { print "footer at " $4 ".." $8 " pt" > "/dev/stderr" } } END { print ok + 0 }')
[ "$footers" = "$pages" ] || { echo "$footers of $pages page footers at the bottom of the page"; exit 1; }
if [ -n "${REPORT_HOLDS:-}" ]; then
  pdftotext -layout "$pdf" "$out/report.txt"
  IFS='|' read -ra wanted <<< "$REPORT_HOLDS"
  for text in "${wanted[@]}"; do
    grep -qF -- "$text" "$out/report.txt" || { echo "the report does not show $text:"; cat "$out/report.txt"; exit 1; }
  done
fi
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$pdf" "$out/report_page1"
echo "$pages landscape pages; pictures: $out/preview_portrait.png $out/preview_landscape.png $out/report_page1.png"
