#!/usr/bin/env bash
# Times effect commands end to end with this tree's whole-command bench built
# twice: on the sources of a base commit and on this tree's. Each command
# runs in a process of its own, the two programs side by side and in turns
# (A B, B A, from command to command and from round to round), so that the
# machine's load falls on both alike; ROUNDS rounds (made even), each run the
# best of RUNS in its process. Prints each command's times, the ratio
# this / base for each pair of rounds (the two orders), their median and
# range.
#
#   bench/compare_commits.sh BASE --ids=32944,32946     (ROUNDS=6, RUNS=3, BUILD=build-bench,
#                                                         CMAKE_ARGS=extra configure options)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare_common.sh
base=$1
shift
rounds=$(even_count "${ROUNDS:-6}")
basesrc=build-base-src
configure() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTROVA_CORE_ONLY=OFF -DKESTROVA_BENCH=ON ${CMAKE_ARGS:-} >/dev/null
  cmake --build "$2" -j "${JOBS:-3}" --target all_commands_bench >/dev/null
}
rm -rf "$basesrc"
mkdir -p "$basesrc"
git archive "$base" | tar -x -C "$basesrc"
# This tree's bench measures both.
rm -rf "$basesrc/bench" && cp -r bench "$basesrc/bench"
configure "$basesrc" "$basesrc/build"
configure . "$build"
"$build/bench/all_commands_bench" --write-picture="$tmp/photo.jpg"
mapfile -t ids < <("$build/bench/all_commands_bench" --list "$@")
declare -A dirs=([base]="$basesrc/build" [this]="$build")
# run base|this id round: one process, the command's time as "id round side ms".
run() {
  "${dirs[$1]}/bench/all_commands_bench" --runs="$runs" --picture="$tmp/photo.jpg" "${@:4}" --ids="$2" 2>/dev/null |
    awk -v side="$1" -v round="$3" '$3 == "ms" { print $1, round, side, $2 }'
}
echo "base $(git rev-parse --short "$base"), this tree $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- src || echo '+changes'); load: $(uptime)"
touch "$tmp/times"
for ((r = 0; r < rounds; ++r)); do
  for k in "${!ids[@]}"; do
    for side in $(paired_order $((r + k)) base this); do run "$side" "${ids[k]}" "$r" "$@" >>"$tmp/times"; done
  done
done
echo "load after: $(uptime)"
# side_times id base|this: that side's time in each round.
side_times() { awk -v id="$1" -v side="$2" '$1 == id && $3 == side { printf " %7.0f", $4 }' "$tmp/times"; }
for id in "${ids[@]}"; do
  # this / base of each pair of rounds that timed both.
  ratios=$(awk -v id="$id" '$1 == id { t[$2, $3] = $4; if ($2 + 1 > n) n = $2 + 1 }
    END {
      for (r = 0; r < n; ++r)
        if ((r, "base") in t && (r, "this") in t) print t[r, "this"], t[r, "base"]
    }' "$tmp/times" | pair_ratios)
  [ -n "$ratios" ] || continue
  printf '%6d  base%s  this%s  this/base by pairs%s  %s\n' "$id" "$(side_times "$id" base)" "$(side_times "$id" this)" \
    "$(awk '{ printf " %.2f", $1 }' <<<"$ratios")" "$(median_range <<<"$ratios")"
done
