#!/usr/bin/env bash
# Times the Gaussian blur (sigma 5) and the 5 x 5 median against
# ImageMagick's convert, limited to one thread, on the 24-megapixel
# benchmark picture, and prints the ratios. ImageMagick's blur is its -blur,
# two one-dimensional passes as ours: its -gaussian-blur gives the same
# output with one two-dimensional pass, ten times slower, no fair anchor.
# Our times are of the kernels alone (no command frame), and labelled so.
#   bench/compare_imagemagick_blur.sh        (BUILD=dir, RUNS=n as in compare_common.sh)
#   IMAGEMAGICK_CONVERT=/path/to/convert bench/compare_imagemagick_blur.sh
# By default ImageMagick's own program runs (magick, else convert-im6.q16),
# never whatever "convert" the PATH holds; the one that ran is printed.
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

# One convert for the output checks and the times.
find_imagemagick "${IMAGEMAGICK_CONVERT:-}"
convert=$im
setup_bench gaussian_bench median_noise_bench

gauss_op=(-blur 0x5)
median_op=(-statistic Median 5x5)
"$convert" -limit thread 1 "$tmp/picture.ppm" "${gauss_op[@]}" "$tmp/magick.ppm"
check_same "Gaussian sigma 5 (GaussBlur)" gauss5 "$tmp/magick.ppm" 16 4 25
"$convert" -limit thread 1 "$tmp/picture.ppm" "${median_op[@]}" "$tmp/magick.ppm"
check_same "5x5 median (RemoveNoiseMedian)" median5x5 "$tmp/magick.ppm" 2 0 0

io_cmd=("$convert" -limit thread 1 "$tmp/picture.ppm" "$tmp/out.ppm")
gauss_cmd=("$convert" -limit thread 1 "$tmp/picture.ppm" "${gauss_op[@]}" "$tmp/out.ppm")
median_cmd=("$convert" -limit thread 1 "$tmp/picture.ppm" "${median_op[@]}" "$tmp/out.ppm")
echo "Times net of a plain convert of the picture (reading and writing it):"
race "Gaussian sigma 5 (GaussBlur)" io_cmd gauss_cmd gaussian_bench BM_GaussBlur/5
report "Gaussian sigma 5 (GaussBlur)" ImageMagick "$net_ms" "$ours_ms" "at least 1x"
race "5x5 median (RemoveNoiseMedian)" io_cmd median_cmd median_noise_bench BM_PlainMedian/2
report "5x5 median (RemoveNoiseMedian)" ImageMagick "$net_ms" "$ours_ms" "at least 1x"
