# Shared by the bench/compare_*.sh scripts (sourced, not run): builds the
# benchmarks, writes the 24-megapixel picture, times commands, and checks
# that our output and the other program's are the same operation before a
# ratio is printed.
#
# Environment: BUILD (default build-bench), RUNS (best of, default 3).

build=${BUILD:-build-bench}
runs=${RUNS:-3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
declare -A same_op=()

# setup_bench target...: configures and builds the given benchmark targets
# and writes the picture to $tmp/picture.ppm.
setup_bench() {
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTROVA_CORE_ONLY=ON -DKESTROVA_BENCH=ON >/dev/null
  cmake --build "$build" -j4 --target write_bench_picture "$@" >/dev/null
  "$build/bench/write_bench_picture" "$tmp/picture.ppm"
}

# best_ms command...: the best wall time in milliseconds of $runs runs.
best_ms() {
  local best="" start end ms i
  for ((i = 0; i < runs; ++i)); do
    start=$(date +%s%N)
    if ! "$@" >/dev/null 2>"$tmp/errors"; then
      echo "failed: $*" >&2
      cat "$tmp/errors" >&2
      exit 1
    fi
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

# ours_ms binary benchmark: our kernel's best real time in milliseconds
# (Google Benchmark, one thread).
ours_ms() {
  "$build/bench/$1" --benchmark_filter="^$2\$" --benchmark_repetitions="$runs" --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"$2\"" '$1 == name {
      f = ($5 == "ns") ? 1e-6 : ($5 == "us") ? 1e-3 : ($5 == "s") ? 1e3 : 1
      t = $3 * f; if (best == "" || t < best) best = t }
      END { printf "%.1f\n", best }'
}

# check_same key operation anchor.ppm border max-difference max-percent:
# writes our result of the operation and compares it with the other
# program's away from the border; remembers whether they agree.
check_same() {
  local key=$1 op=$2 anchor=$3
  "$build/bench/write_bench_picture" "$tmp/ours-$op.ppm" "$op"
  printf '%-34s ' "$key:"
  if "$build/bench/write_bench_picture" --compare "$tmp/ours-$op.ppm" "$anchor" "$4" "$5" "$6"; then
    same_op[$key]=1
  else
    same_op[$key]=0
  fi
}

# report key anchor-name anchor-ms ours-ms goal: the ratio anchor / ours,
# or a refusal when check_same found the outputs different.
report() {
  if [ "${same_op[$1]:-0}" != 1 ]; then
    printf '%-34s no ratio: the outputs differ beyond the tolerance, so the times are of different operations\n' "$1"
    return
  fi
  awk -v n="$1" -v who="$2" -v anchor="$3" -v ours="$4" -v goal="$5" 'BEGIN {
    ratio = (ours > 0) ? anchor / ours : 0
    printf "%-34s %s %7.0f ms   ours %7.1f ms   %s / ours %6.2fx   goal %s\n", n, who, anchor, ours, who, ratio, goal
  }'
}
