#!/usr/bin/env bash
# Times the Gaussian blur (sigma 5) and the 5 x 5 median against libvips
# (vips gaussblur and vips rank) on one thread, on the 24-megapixel
# benchmark picture, and prints the ratios.
#   bench/compare_vips.sh        (BUILD=dir, RUNS=n as in compare_common.sh)
#
# libvips is asked for the same operation: a blur mask reaching 3 sigma like
# ours (--min-ampl 0.011, about exp(-4.5); its default 0.2 cuts the mask at
# about 1.8 sigma, a different blur) in its own fixed-point arithmetic, and
# the median of 25 (rank index 12). Before timing, both outputs are compared
# away from the edges; a ratio is printed only when they agree within the
# stated tolerance: for the blur, no channel more than 4 apart and at most
# 25 % more than 1 apart (we truncate after each pass in double precision,
# libvips rounds fixed-point sums); the medians exactly. (libvips 8.14.1's
# rank 5 5 12 on this picture is not the sorted-window median, so that
# comparison refuses.) libvips's times are taken net of reading and writing
# the picture in its own format (a plain vips copy), which favours libvips.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare_common.sh

command -v vips >/dev/null || { echo "vips is missing (apt-get install -y libvips-tools)" >&2; exit 1; }
export VIPS_CONCURRENCY=1
setup_bench gaussian_bench median_noise_bench
echo "libvips: $(vips --version)"
vips copy "$tmp/picture.ppm" "$tmp/picture.v"

gauss_op=(gaussblur "$tmp/picture.v" "$tmp/out.v" 5 --min-ampl 0.011 --precision integer)
median_op=(rank "$tmp/picture.v" "$tmp/out.v" 5 5 12)
vips_ppm() { "$@" && vips copy "$tmp/out.v" "$tmp/vips.ppm"; }
vips_ppm vips "${gauss_op[@]}"
check_same "Gaussian sigma 5 (GaussBlur)" gauss5 "$tmp/vips.ppm" 16 4 25
vips_ppm vips "${median_op[@]}"
check_same "5x5 median (RemoveNoiseMedian)" median5x5 "$tmp/vips.ppm" 2 0 0

io_cmd=(vips copy "$tmp/picture.v" "$tmp/out.v")
gauss_cmd=(vips "${gauss_op[@]}")
median_cmd=(vips "${median_op[@]}")
echo "Times net of a plain vips copy of the picture (reading and writing it):"
race "Gaussian sigma 5 (GaussBlur)" io_cmd gauss_cmd gaussian_bench BM_GaussBlur/5
report "Gaussian sigma 5 (GaussBlur)" libvips "$net_ms" "$ours_ms" "at least 1x"
race "5x5 median (RemoveNoiseMedian)" io_cmd median_cmd median_noise_bench BM_PlainMedian/2
report "5x5 median (RemoveNoiseMedian)" libvips "$net_ms" "$ours_ms" "at least 1x"
