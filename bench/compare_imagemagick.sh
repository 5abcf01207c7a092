#!/usr/bin/env bash
# Times our 3x3 median and 5x5 convolutions against ImageMagick's convert on
# the same 24-megapixel picture, both on one thread, and prints the ratios.
# Our times are of the kernels alone (no command frame), and labelled so.
#
#   bench/compare_imagemagick.sh           (installs imagemagick when missing)
#   IMAGEMAGICK_CONVERT=/path/to/convert bench/compare_imagemagick.sh
#
# By default ImageMagick's own program runs (magick, else convert-im6.q16),
# never whatever "convert" the PATH holds; the one that ran is printed.
#
# Before anything is timed, each operation's output from both programs is
# compared away from the picture's edge (the programs treat edges
# differently); a ratio is printed only when they agree within the stated
# tolerance: no channel off by more than 1 (ImageMagick rounds where we
# truncate), for the median none off at all.
#
# ImageMagick reads the picture from its own pixel cache format (MPC), so that
# decoding costs next to nothing; its time for reading the cache and one
# trivial pass over the pixels (-negate) is measured as well and taken off,
# which is in ImageMagick's favour. The two runs alternate (A B, B A) beside
# ours; ImageMagick's figure is the median over pairs of rounds of the
# operation less the read, ours the median of our runs.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare_common.sh

if ! find_imagemagick "${IMAGEMAGICK_CONVERT:-}" >/dev/null 2>&1 && [ -z "${IMAGEMAGICK_CONVERT:-}" ]; then
  echo "Installing imagemagick..." >&2
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y imagemagick >/dev/null; else sudo apt-get install -y imagemagick >/dev/null; fi
fi
find_imagemagick "${IMAGEMAGICK_CONVERT:-}"
convert=$im

setup_bench neighbourhood_bench convolution_bench
"$convert" "$tmp/picture.ppm" "$tmp/picture.mpc"

# Divisor 81, the weights' sum, written into the kernel: ImageMagick's own
# scaling options have computed a different operation in some versions.
kernel="5x5: $(awk 'BEGIN { split("1 2 3 2 1 2 4 6 4 2 3 6 9 6 3 2 4 6 4 2 1 2 3 2 1", w, " ");
  for (i = 1; i <= 25; ++i) printf "%s%.17g", (i > 1 ? "," : ""), w[i] / 81 }')"
median_op=(-statistic Median 3x3)
convolve_op=(-morphology Convolve "$kernel")

magick_out() { "$convert" -limit thread 1 "$tmp/picture.ppm" "$@" "$tmp/magick.ppm"; }
magick_out "${median_op[@]}"
check_same "3x3 median (Median3x3)" median3x3 "$tmp/magick.ppm" 1 0 0
magick_out "${convolve_op[@]}"
check_same "5x5 convolution (Convolve)" convolve5x5 "$tmp/magick.ppm" 2 1 0

# The convert whose outputs were checked is the one timed.
base_cmd=("$convert" -limit thread 1 "$tmp/picture.mpc" -negate null:)
median_cmd=("$convert" -limit thread 1 "$tmp/picture.mpc" "${median_op[@]}" null:)
convolve_cmd=("$convert" -limit thread 1 "$tmp/picture.mpc" "${convolve_op[@]}" null:)
echo "Picture 6000 x 4000; ImageMagick's times net of reading its cache and -negate:"
race "3x3 median (Median3x3)" base_cmd median_cmd neighbourhood_bench BM_Median3x3
report "3x3 median (Median3x3)" ImageMagick "$net_ms" "$ours_ms" "at least 3x"
race "5x5 convolution (Convolve)" base_cmd convolve_cmd convolution_bench BM_Convolve5x5
report "5x5 convolution (Convolve)" ImageMagick "$net_ms" "$ours_ms" "at least 2x"
