#!/usr/bin/env bash
# The first open after the program starts, against the first decode of a
# process: each sample is a fresh process of each, SAMPLES times on the same
# photo-like 24-megapixel picture (JPEG q90 4:2:0). The process that runs
# right after the decode's is often slower, so the order turns in every
# sample: decode and open as A B, B A, ...; with OTHER, the decode first and
# the two opens in turns after it. The decode's process also times the warm
# decode (file cached, buffer kept), a second anchor beside the fresh one.
# Prints each sample, then the median and range of each ratio, taken over
# pairs of samples (the two orders), so SAMPLES is made even. Not part of the
# test run.
#
#   bench/first_open.sh                  (SAMPLES=8, BUILD=build-bench)
#   OTHER=path/to/command_bench bench/first_open.sh
#       also the first open of another build of the bench, in the same
#       alternation (to weigh a change of the program against the same
#       anchors, and the two opens sample by sample)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare_common.sh
samples=$(even_count "${SAMPLES:-8}")
if [ -z "${NO_BUILD:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTROVA_CORE_ONLY=OFF -DKESTROVA_BENCH=ON >/dev/null
  cmake --build "$build" -j "${JOBS:-3}" --target command_bench >/dev/null
fi
bin="$build/bench/command_bench"
"$bin" --write-picture="$tmp/photo.jpg"
declare -A ms=()
# sample decode|open|other: one fresh process, its figures into ms.
sample() {
  local line
  case $1 in
    decode)
      line=$("$bin" --first-decode="$tmp/photo.jpg" 2>/dev/null)
      ms[decode]=$(awk '{ print $2 }' <<<"$line")
      ms[warm]=$(awk '{ print $4 }' <<<"$line")
      ;;
    open) ms[open]=$("$bin" --first-open="$tmp/photo.jpg" 2>/dev/null | awk '{ print $2 }') ;;
    other) ms[other]=$("$OTHER" --first-open="$tmp/photo.jpg" 2>/dev/null | awk '{ print $2 }') ;;
  esac
}
echo "load: $(uptime)"
for ((i = 0; i < samples; ++i)); do
  if [ -n "${OTHER:-}" ]; then
    order="decode $(paired_order "$i" open other)"
  else
    order=$(paired_order "$i" decode open)
  fi
  for p in $order; do sample "$p"; done
  line="decode ${ms[decode]} ms  warm ${ms[warm]} ms  open ${ms[open]} ms"
  [ -n "${OTHER:-}" ] && line="$line  other ${ms[other]} ms"
  echo "$line  ($order)"
done | tee "$tmp/samples"
echo "load after: $(uptime)"
# ratio numerator-field denominator-field: one a pair of samples.
ratio() { awk -v a="$1" -v b="$2" '{ print $a, $b }' "$tmp/samples" | pair_ratios | median_range; }
echo "over $((samples / 2)) pairs of samples:"
echo "  first open / first decode:  $(ratio 8 2)"
echo "  first open / warm decode:   $(ratio 8 5)"
if [ -n "${OTHER:-}" ]; then
  echo "  other build: first open / first decode:  $(ratio 11 2)"
  echo "  other build: first open / warm decode:   $(ratio 11 5)"
  echo "  other build / this build, first open:    $(ratio 11 8)"
fi
