#!/usr/bin/env bash
# Times the Gaussian blur (sigma 5) and the 5 x 5 median against
# ImageMagick's convert, limited to one thread, on the 24-megapixel
# benchmark picture, and prints the ratios.
#   bench/compare_imagemagick_blur.sh        (BUILD=dir, RUNS=n as in compare_common.sh)
#
# Before timing, each operation's output from both programs is compared away
# from the edges (the programs treat the edges differently); a ratio is
# printed only when they agree within the stated tolerance. Our blur
# truncates after each of its two passes where ImageMagick rounds, so a
# channel may come out a little lower (limit: 4 apart, and at most 25 % of
# the channels more than 1 apart); the medians must agree exactly. Our median here
# is the plain one (RemoveNoiseMedian with a threshold below zero):
# MedianFilter blends the median with the source and is another operation.
# ImageMagick's times are taken net of reading and writing the picture (a
# plain convert of the same file), which favours ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare_common.sh

command -v convert >/dev/null || { echo "ImageMagick's convert is missing (apt-get install -y imagemagick)" >&2; exit 1; }
setup_bench gaussian_bench median_noise_bench
echo "ImageMagick: $(convert -version | head -1)"

gauss_op=(-gaussian-blur 0x5)
median_op=(-statistic Median 5x5)
convert -limit thread 1 "$tmp/picture.ppm" "${gauss_op[@]}" "$tmp/magick.ppm"
check_same "Gaussian sigma 5 (GaussBlur)" gauss5 "$tmp/magick.ppm" 16 4 25
convert -limit thread 1 "$tmp/picture.ppm" "${median_op[@]}" "$tmp/magick.ppm"
check_same "5x5 median (RemoveNoiseMedian)" median5x5 "$tmp/magick.ppm" 2 0 0

magick_ms() { best_ms convert -limit thread 1 "$tmp/picture.ppm" "$@" "$tmp/out.ppm"; }
io=$(magick_ms)
net() { awk -v t="$1" -v b="$io" 'BEGIN { n = t - b; print (n < 0 ? 0 : n) }'; }
gauss=$(net "$(magick_ms "${gauss_op[@]}")")
median=$(net "$(magick_ms "${median_op[@]}")")
our_gauss=$(ours_ms gaussian_bench BM_GaussBlur/5)
our_median=$(ours_ms median_noise_bench BM_PlainMedian/2)

echo "convert read + write only: ${io} ms (taken off its times)"
report "Gaussian sigma 5 (GaussBlur)" ImageMagick "$gauss" "$our_gauss" "at least 1x"
report "5x5 median (RemoveNoiseMedian)" ImageMagick "$median" "$our_median" "at least 1x"
