#!/usr/bin/env bash
# The first open after the program starts, against the first decode of a
# process: each sample is a fresh process, the two alternating SAMPLES times
# on the same photo-like 24-megapixel picture (JPEG q90 4:2:0); prints each
# pair, the ratio and its range. Not part of the test run.
#
#   bench/first_open.sh                  (SAMPLES=8, BUILD=build-bench)
#   OTHER=path/to/command_bench bench/first_open.sh
#       also the first open of another build of the bench, in the same
#       alternation (to weigh a change of the program against the same anchor)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-bench}
samples=${SAMPLES:-8}
if [ -z "${NO_BUILD:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTROVA_CORE_ONLY=OFF -DKESTROVA_BENCH=ON >/dev/null
  cmake --build "$build" -j "${JOBS:-3}" --target command_bench >/dev/null
fi
bin="$build/bench/command_bench"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$bin" --write-picture="$tmp/photo.jpg"
value() { "$@" 2>/dev/null | awk '{ print $2 }'; }
echo "load: $(uptime)"
for ((i = 0; i < samples; ++i)); do
  decode=$(value "$bin" --first-decode="$tmp/photo.jpg")
  open=$(value "$bin" --first-open="$tmp/photo.jpg")
  line="decode $decode ms  open $open ms"
  [ -n "${OTHER:-}" ] && line="$line  other $(value "$OTHER" --first-open="$tmp/photo.jpg") ms"
  echo "$line"
done | tee "$tmp/samples"
echo "load after: $(uptime)"
awk '{ r = $5 / $2; if (!n++ || r < lo) lo = r; if (r > hi) hi = r
       if (NF > 7) { o = $8 / $2; if (n == 1 || o < olo) olo = o; if (o > ohi) ohi = o } }
     END { printf "first open / first decode: %.2f-%.2fx over %d samples\n", lo, hi, n
           if (ohi) printf "other build: first open / first decode: %.2f-%.2fx\n", olo, ohi }' "$tmp/samples"
