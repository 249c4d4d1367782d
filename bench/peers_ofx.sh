#!/usr/bin/env bash
# Times peer OFX readers against ours on the generated 10k and 100k statements
# (both forms). The peers are measured, never linked: ofxdump from Debian's
# "ofx" package, and the npm package node-ofx-parser under node, installed
# into a throw-away folder. Each figure is the best of three runs of a whole
# process (start, read the file, parse) with its peak resident memory.
# Ours is bench_ofx_reader --read: decode, split into lines, read, release.
# Not run by CI. Usage: bash bench/peers_ofx.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ! command -v ofxdump >/dev/null; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends ofx time nodejs npm >/dev/null
fi
(cd "$work" && npm install --silent --no-audit --no-fund node-ofx-parser@0.5.1 >/dev/null)
cat > "$work/parse.js" <<'JS'
const fs = require('fs');
const ofx = require('node-ofx-parser');
const data = ofx.parse(fs.readFileSync(process.argv[2], 'utf8'));
const rs = data.OFX.BANKMSGSRSV1.STMTTRNRS.STMTRS.BANKTRANLIST.STMTTRN;
console.log(`${process.argv[2]}: ${Array.isArray(rs) ? rs.length : 1} transactions`);
JS

cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANET_BENCH=ON \
  -DCORVANET_APP=OFF -DCORVANET_TESTS=OFF >/dev/null
cmake --build "$root/build-bench" --target bench_ofx_reader >/dev/null
ours="$root/build-bench/bench/bench_ofx_reader"
"$ours" --write "$work"

# best of three: "seconds peak_kB"; a run over 10 s is not repeated
# (ofxdump takes minutes on the 100k files)
measure() {
  local best="" line
  for _ in 1 2 3; do
    /usr/bin/time -o "$work/time.txt" -f "%e %M" "$@" >/dev/null 2>&1
    line=$(tail -n 1 "$work/time.txt")
    if [ -z "$best" ] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN{exit !(a<b)}'; then best=$line; fi
    awk -v a="${line%% *}" 'BEGIN{exit !(a>10)}' && break
  done
  echo "$best"
}

printf '%-26s %10s %12s %12s %14s %14s %12s %12s\n' file "MB" "ours s" "ofxdump s" "node-ofx s" "ours MB RSS" "ofxdump RSS" "node RSS"
for f in "$work"/gen_*.ofx; do
  mb=$(awk -v b="$(stat -c %s "$f")" 'BEGIN{printf "%.1f", b/1e6}')
  read -r o om <<<"$(measure "$ours" --read "$f")"
  read -r d dm <<<"$(measure ofxdump "$f")"
  read -r n nm <<<"$(measure node --max-old-space-size=8192 "$work/parse.js" "$f")"
  printf '%-26s %10s %12s %12s %14s %14s %12s %12s\n' "$(basename "$f")" "$mb" "$o" "$d" "$n" \
    "$((om / 1024))" "$((dm / 1024))" "$((nm / 1024))"
  awk -v o="$o" -v d="$d" -v n="$n" 'BEGIN{ if (o > 0) printf "  ratios: ofxdump/ours %.1fx, node-ofx-parser/ours %.1fx\n", d/o, n/o }'
done
