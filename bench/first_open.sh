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
[ -n "${NO_BUILD:-}" ] || build_bench gui command_bench
bin="$build/bench/command_bench"
run_checked "$bin" --write-picture="$tmp/photo.jpg" >/dev/null
declare -A ms=()
# sample decode|open|other: one fresh process, its figures into ms. A failed
# process, or one without its figure, stops the script, saying which.
sample() {
  local line program=$bin
  [ "$1" = other ] && program=$OTHER
  case $1 in
    decode)
      line=$(run_checked "$bin" --first-decode="$tmp/photo.jpg") || exit 1
      ms[decode]=$(value_of first_decode_ms "$line" "$bin --first-decode") || exit 1
      ms[warm]=$(value_of warm_decode_ms "$line" "$bin --first-decode") || exit 1
      ;;
    open | other)
      line=$(run_checked "$program" --first-open="$tmp/photo.jpg") || exit 1
      ms[$1]=$(value_of first_open_ms "$line" "$program --first-open") || exit 1
      ;;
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
