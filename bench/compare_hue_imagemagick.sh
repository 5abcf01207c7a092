#!/usr/bin/env bash
# Hue and saturation (色相・彩度, at its dialog's defaults) against
# ImageMagick's -modulate 100,100,100 on the same photo-like 24-megapixel
# picture, interleaved round by round so that the machine's load falls on
# both alike. ImageMagick runs on one thread; each round pairs one -modulate
# run with one plain read of the same file (each discarding its output, the
# two in turns A B, B A), and its figure is the one less the other, in
# wall-clock and in process processor time (user + system). Ours is the
# command end to end through its id and the kernel alone, from
# bench/hue_command_guibench, in both kinds of time (the command's processor
# time its process's, the kernels' their thread's). The table's ratios are
# per round; the summary's are per pair of rounds (the two orders), and their
# median. The two programs' models differ (HSL against
# luminance and colour difference), so only the times are compared, not the
# outputs.
#
# Environment: BUILD (default build-bench, as the other scripts: the folder
# is configured with the Qt part whatever an earlier script left), RUNS
# (rounds, made even, default 8), IM (the ImageMagick program; by default
# ImageMagick's own, magick or convert-im6.q16, never whatever "convert" the
# PATH holds).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare_common.sh
rounds=$(even_count "${RUNS:-8}")
find_imagemagick "${IM:-}"
export MAGICK_THREAD_LIMIT=1

build_bench gui write_photo_picture hue_command_guibench
run_checked "$build/bench/write_photo_picture" "$tmp/photo.ppm" >/dev/null

read_cmd=("$im" "$tmp/photo.ppm" -limit thread 1 null:)
modulate_cmd=("$im" "$tmp/photo.ppm" -limit thread 1 -modulate 100,100,100 null:)

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-5s | %8s %8s %8s %8s %7s | %8s %8s %8s %8s %7s\n' round im_net cmd kernel plain cmd/im \
  im_cpu cmd_cpu kern_cpu plain_cpu cmd/im
for ((i = 1; i <= rounds; ++i)); do
  for which in $(paired_order "$i" read modulate); do
    if [ "$which" = read ]; then
      read -r rw rc < <(times_ms "${read_cmd[@]}")
    else
      read -r mw mc < <(times_ms "${modulate_cmd[@]}")
    fi
  done
  QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/config" run_checked "$build/bench/hue_command_guibench" \
    --benchmark_filter='^BM_HueSaturationCommand' --benchmark_format=csv >"$tmp/ours.csv"
  if ! grep -q '^"BM_HueSaturationCommand' "$tmp/ours.csv"; then
    echo "no BM_HueSaturationCommand row in the output of $build/bench/hue_command_guibench" >&2
    exit 1
  fi
  awk -F, -v i="$i" -v net="$((mw - rw))" -v cpu="$((mc - rc))" '
    /^name,/ { for (f = 1; f <= NF; ++f) { gsub(/"/, "", $f); col[$f] = f }; next }
    /BM_HueSaturationCommand/ {
      printf "%-5d | %8d %8.0f %8.0f %8.0f %7.2f | %8d %8.0f %8.0f %8.0f %7.2f\n", i, net, $col["command_ms"],
        $col["kernel_ms"], $col["plain_kernel_ms"], (net > 0) ? $col["command_ms"] / net : 0, cpu,
        $col["command_cpu_ms"], $col["kernel_cpu_ms"], $col["plain_kernel_cpu_ms"],
        (cpu > 0) ? $col["command_cpu_ms"] / cpu : 0
    }' "$tmp/ours.csv" | tee -a "$tmp/rounds"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "ours / ImageMagick over $((rounds / 2)) pairs of rounds:"
echo "  wall clock:     $(awk '{ print $4, $3 }' "$tmp/rounds" | pair_ratios | median_range)"
echo "  processor time: $(awk '{ print $10, $9 }' "$tmp/rounds" | pair_ratios | median_range)"
