#!/usr/bin/env bash
# Hue and saturation (色相・彩度, at its dialog's defaults) against
# ImageMagick's -modulate 100,100,100 on the same photo-like 24-megapixel
# picture, interleaved round by round so that the machine's load falls on
# both alike. ImageMagick runs on one thread; its figure is the -modulate run
# less a plain read and write of the same file. Ours is the command end to
# end through its id and the kernel alone, from bench/hue_command_guibench.
# The two programs' models differ (HSL against luminance and colour
# difference), so only the times are compared, not the outputs.
#
# Environment: BUILD (default build), RUNS (rounds, default 5), IM (the
# ImageMagick program, default convert-im6.q16, else magick).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
runs=${RUNS:-5}
im=${IM:-$(command -v convert-im6.q16 || command -v magick || true)}
if [ -z "$im" ]; then
  echo "ImageMagick not found: set IM" >&2
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export MAGICK_THREAD_LIMIT=1

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTROVA_BENCH=ON >/dev/null
cmake --build "$build" -j3 --target write_photo_picture hue_command_guibench >/dev/null
"$build/bench/write_photo_picture" "$tmp/photo.ppm"

ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %10s %10s %12s %11s %14s %16s\n' round im_net_ms ours_cmd_ms ours_kernel_ms plain_ms cmd/im kernel/im
for ((i = 1; i <= runs; ++i)); do
  base=$(ms "$im" "$tmp/photo.ppm" "$tmp/base.ppm")
  op=$(ms "$im" "$tmp/photo.ppm" -limit thread 1 -modulate 100,100,100 "$tmp/modulate.ppm")
  ours=$(QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/config" "$build/bench/hue_command_guibench" \
    --benchmark_filter='^BM_HueSaturationCommand' --benchmark_format=csv 2>/dev/null | tail -1)
  awk -F, -v i="$i" -v base="$base" -v op="$op" -v line="$ours" 'BEGIN {
    n = split(line, f, ",")
    # The counters follow the standard columns: command, kernel, plain.
    cmd = f[n - 2]; kernel = f[n - 1]; plain = f[n]
    net = op - base
    printf "%-6d %10d %10.0f %12.0f %11.0f %14.2f %16.2f\n", i, net, cmd, kernel, plain, cmd / net, kernel / net
  }'
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
