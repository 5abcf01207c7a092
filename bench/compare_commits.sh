#!/usr/bin/env bash
# Times effect commands end to end with this tree's whole-command bench built
# twice: on the sources of a base commit and on this tree's. The two programs
# alternate ROUNDS times on the same picture (each the best of RUNS runs in
# its process), so the machine's load falls on both alike; prints each
# command's times and the ratio this / base per round, their median and range.
#
#   bench/compare_commits.sh BASE --ids=32944,32946     (ROUNDS=5, RUNS=3, BUILD=build-bench,
#                                                         CMAKE_ARGS=extra configure options)
set -euo pipefail
cd "$(dirname "$0")/.."
base=$1
shift
rounds=${ROUNDS:-5}
build=${BUILD:-build-bench}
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
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bench/all_commands_bench" --write-picture="$tmp/photo.jpg"
run() {
  local dir=$1
  shift
  "$dir/bench/all_commands_bench" --runs="${RUNS:-3}" --picture="$tmp/photo.jpg" "$@" 2>/dev/null | awk '$3 == "ms" { print $1, $2 }'
}
echo "base $(git rev-parse --short "$base"), this tree $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- src || echo '+changes'); load: $(uptime)"
for ((r = 0; r < rounds; ++r)); do
  run "$basesrc/build" "${@}" | sed 's/^/base /' >>"$tmp/times"
  run "$build" "${@}" | sed 's/^/this /' >>"$tmp/times"
done
echo "load after: $(uptime)"
awk '{ t[$1, $2, ++n[$1, $2]] = $3; ids[$2] = 1 }
  END {
    for (id in ids) {
      line = sprintf("%6d  base", id)
      for (i = 1; i <= n["base", id]; ++i) line = line sprintf(" %7.0f", t["base", id, i])
      line = line "  this"
      for (i = 1; i <= n["this", id]; ++i) line = line sprintf(" %7.0f", t["this", id, i])
      line = line "  this/base"
      m = 0
      for (i = 1; i <= n["this", id]; ++i) {
        q[++m] = t["this", id, i] / t["base", id, i]; line = line sprintf(" %.2f", q[m])
      }
      # sorted, for the median and the range
      for (i = 2; i <= m; ++i) for (j = i; j > 1 && q[j - 1] > q[j]; --j) { x = q[j]; q[j] = q[j - 1]; q[j - 1] = x }
      print line sprintf("  median %.2f range %.2f-%.2f", (m % 2) ? q[(m + 1) / 2] : (q[m / 2] + q[m / 2 + 1]) / 2, q[1], q[m])
    }
  }' "$tmp/times" | sort -n
