#!/usr/bin/env bash
# Hue and saturation (色相・彩度, at its dialog's defaults) against
# ImageMagick's -modulate 100,100,100 on the same photo-like 24-megapixel
# picture, interleaved round by round so that the machine's load falls on
# both alike. ImageMagick runs on one thread; its figure is the best of three
# -modulate runs less the best of three plain reads of the same file (each
# discarding its output), taken alternately, in wall-clock and in processor
# time (user + system). Ours is the command end to end through its id and
# the kernel alone, from bench/hue_command_guibench, in both kinds of time.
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

# times command...: "wall processor" in milliseconds of one run.
times() {
  local TIMEFORMAT='%R %U %S'
  { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }'
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-5s | %8s %8s %8s %8s %7s | %8s %8s %8s %8s %7s\n' round im_net cmd kernel plain cmd/im \
  im_cpu cmd_cpu kern_cpu plain_cpu cmd/im
for ((i = 1; i <= runs; ++i)); do
  bw="" bc="" ow="" oc=""
  for ((k = 0; k < 3; ++k)); do
    read -r w c < <(times "$im" "$tmp/photo.ppm" -limit thread 1 null:)
    if [ -z "$bw" ] || [ "$w" -lt "$bw" ]; then bw=$w; fi
    if [ -z "$bc" ] || [ "$c" -lt "$bc" ]; then bc=$c; fi
    read -r w c < <(times "$im" "$tmp/photo.ppm" -limit thread 1 -modulate 100,100,100 null:)
    if [ -z "$ow" ] || [ "$w" -lt "$ow" ]; then ow=$w; fi
    if [ -z "$oc" ] || [ "$c" -lt "$oc" ]; then oc=$c; fi
  done
  QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/config" "$build/bench/hue_command_guibench" \
    --benchmark_filter='^BM_HueSaturationCommand' --benchmark_format=csv 2>/dev/null >"$tmp/ours.csv"
  awk -F, -v i="$i" -v net="$((ow - bw))" -v cpu="$((oc - bc))" '
    /^name,/ { for (f = 1; f <= NF; ++f) { gsub(/"/, "", $f); col[$f] = f }; next }
    /BM_HueSaturationCommand/ {
      printf "%-5d | %8d %8.0f %8.0f %8.0f %7.2f | %8d %8.0f %8.0f %8.0f %7.2f\n", i, net, $col["command_ms"],
        $col["kernel_ms"], $col["plain_kernel_ms"], $col["command_ms"] / net, cpu, $col["command_cpu_ms"],
        $col["kernel_cpu_ms"], $col["plain_kernel_cpu_ms"], $col["command_cpu_ms"] / cpu
    }' "$tmp/ours.csv"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
