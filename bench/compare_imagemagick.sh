#!/usr/bin/env bash
# Times our 3x3 median and 5x5 convolutions against ImageMagick's convert on
# the same 24-megapixel picture, both on one thread, and prints the ratios.
#
#   bench/compare_imagemagick.sh           (installs imagemagick when missing)
#   IMAGEMAGICK_CONVERT=/path/to/convert bench/compare_imagemagick.sh
#
# ImageMagick reads the picture from its own pixel cache format (MPC), so that
# decoding costs next to nothing; its time for reading the cache and one
# trivial pass over the pixels (-negate) is measured as well and taken off,
# which is in ImageMagick's favour. Each side's best of several runs counts.
set -euo pipefail
cd "$(dirname "$0")/.."

convert=${IMAGEMAGICK_CONVERT:-convert}
if ! command -v "$convert" >/dev/null 2>&1; then
  echo "Installing imagemagick..." >&2
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y imagemagick >/dev/null; else sudo apt-get install -y imagemagick >/dev/null; fi
fi

build="build-bench"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTROVA_CORE_ONLY=ON -DKESTROVA_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target write_bench_picture neighbourhood_bench convolution_bench >/dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bench/write_bench_picture" "$tmp/picture.ppm"
"$convert" "$tmp/picture.ppm" "$tmp/picture.mpc"

runs=${RUNS:-3}
weights=1,2,3,2,1,2,4,6,4,2,3,6,9,6,3,2,4,6,4,2,1,2,3,2,1  # divisor 81, their sum

# Best wall time in milliseconds of running "$@" $runs times.
best_ms() {
  local best="" start end ms i
  for ((i = 0; i < runs; ++i)); do
    start=$(date +%s%N)
    if ! "$@" >/dev/null 2>"$tmp/errors"; then
      echo "failed: $*" >&2
      cat "$tmp/errors" >&2
      exit 1
    fi
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

magick_ms() { best_ms "$convert" -limit thread 1 "$tmp/picture.mpc" "$@" null:; }

# Our kernel's best real time in milliseconds (Google Benchmark, one thread).
ours_ms() {
  "$build/bench/$1" --benchmark_filter="^$2\$" --benchmark_repetitions="$runs" --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"$2\"" '$1 == name { if (best == "" || $3 < best) best = $3 } END { printf "%.1f\n", best }'
}

base=$(magick_ms -negate)
median=$(magick_ms -statistic Median 3x3)
convolve=$(magick_ms -define convolve:scale='!' -convolve "$weights")

our_median=$(ours_ms neighbourhood_bench BM_Median3x3)
our_convolve=$(ours_ms convolution_bench BM_Convolve5x5)
our_inverted=$(ours_ms convolution_bench BM_ConvolveInverted5x5)

report() {  # name, ImageMagick total ms, ours ms, goal
  awk -v n="$1" -v im="$2" -v base="$base" -v ours="$3" -v goal="$4" 'BEGIN {
    net = im - base; if (net < 0) net = 0
    ratio = net / ours
    printf "%-34s ImageMagick %7.0f ms (%7.0f ms net)   ours %7.1f ms   ratio %6.1fx   goal %sx: %s\n",
      n, im, net, ours, ratio, goal, (ratio >= goal ? "met" : "NOT met")
  }'
}

echo "Picture 6000 x 4000; ImageMagick read + -negate baseline: ${base} ms"
report "3x3 median (Median3x3)" "$median" "$our_median" 3
report "5x5 convolution (Convolve)" "$convolve" "$our_convolve" 2
report "5x5 convolution (ConvolveInverted)" "$convolve" "$our_inverted" 2
