#!/usr/bin/env bash
# Times the Gaussian blur (sigma 5) and the 5 x 5 median against
# ImageMagick's convert, limited to one thread, on the 24-megapixel
# benchmark picture, and prints the ratios.
#   bench/compare_imagemagick_blur.sh [build-dir]   (default build-bench)
# ImageMagick's times are taken net of reading and writing the picture
# (a plain convert of the same file), which favours ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}

command -v convert >/dev/null || { echo "ImageMagick's convert is missing (apt-get install -y imagemagick)" >&2; exit 1; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTROVA_CORE_ONLY=ON -DKESTROVA_BENCH=ON >/dev/null
cmake --build "$build" -j4 --target write_bench_picture gaussian_bench median_noise_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
picture=$work/picture.ppm
"$build/bench/write_bench_picture" "$picture" || true
[ -s "$picture" ] || { echo "the benchmark picture was not written" >&2; exit 1; }

calc() { awk "BEGIN { print $1 }"; }

# Seconds of one convert run over the picture with the given operation.
im_seconds() {
  local start end
  start=$(date +%s.%N)
  convert -limit thread 1 "$picture" "$@" "$work/out.ppm"
  end=$(date +%s.%N)
  calc "$end - $start"
}

# Seconds of one benchmark (real time), from Google Benchmark's CSV.
our_seconds() {
  "$build/bench/$1" --benchmark_filter="$2" --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR == 2 { u = $5; f = (u == "ns") ? 1e-9 : (u == "us") ? 1e-6 : (u == "ms") ? 1e-3 : 1; print $3 * f }'
}

echo "ImageMagick: $(convert -version | head -1)"
io=$(im_seconds)
gb=$(calc "$(im_seconds -gaussian-blur 0x5) - $io")
bl=$(calc "$(im_seconds -blur 0x5) - $io")
md=$(calc "$(im_seconds -statistic Median 5x5) - $io")
ours_gauss=$(our_seconds gaussian_bench 'BM_GaussBlur/5$')
ours_median=$(our_seconds median_noise_bench 'BM_MedianFilter/2$')

printf 'convert read+write only          %8.2f s\n' "$io"
printf 'convert -gaussian-blur 0x5 (net) %8.2f s\n' "$gb"
printf 'convert -blur 0x5 (net)          %8.2f s\n' "$bl"
printf 'convert -statistic Median 5x5    %8.2f s\n' "$md"
printf 'GaussBlur(5)                     %8.2f s\n' "$ours_gauss"
printf 'MedianFilter(2, 128)             %8.2f s\n' "$ours_median"
printf 'gaussian-blur / GaussBlur        %8.2fx  (goal: at least 4x)\n' "$(calc "$gb / $ours_gauss")"
printf 'GaussBlur time / blur time       %8.2fx  (goal: at most 3x)\n' "$(calc "$ours_gauss / $bl")"
printf 'statistic Median / MedianFilter  %8.2fx  (goal: at least 3x)\n' "$(calc "$md / $ours_median")"
