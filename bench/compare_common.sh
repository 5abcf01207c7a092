# Shared by the bench/compare_*.sh scripts and bench/first_open.sh (sourced,
# not run): builds the benchmarks, writes the 24-megapixel picture, times
# commands, alternates two programs' turns, finds ImageMagick, and checks
# that our output and the other program's are the same operation before a
# ratio is printed.
#
# Environment: BUILD (default build-bench), RUNS (default 3: the rounds of
# race, made even; compare_commits.sh takes each command's best of that
# many runs in its process).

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

# times_ms command...: "wall processor" in milliseconds of one run, the
# processor time being the process's user + system time. A failed run stops
# the script: its time would be of something else.
times_ms() {
  local TIMEFORMAT='%R %U %S' t
  if ! t=$({ time "$@" >/dev/null 2>"$tmp/errors"; } 2>&1); then
    echo "failed: $*" >&2
    cat "$tmp/errors" >&2
    exit 1
  fi
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$t"
}

# once_ms command...: the wall time in milliseconds of one run.
once_ms() { times_ms "$@" | awk '{ print $1 }'; }

# ours_once_ms binary benchmark: one real time in milliseconds of our
# kernel (Google Benchmark, one thread).
ours_once_ms() {
  "$build/bench/$1" --benchmark_filter="^$2\$" --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"$2\"" '$1 == name {
      f = ($5 == "ns") ? 1e-6 : ($5 == "us") ? 1e-3 : ($5 == "s") ? 1e3 : 1
      printf "%.1f\n", $3 * f }'
}

# paired_order turn a b: "a b" on even turns and "b a" on odd ones (A B, B A,
# A B, ...), so that neither program always runs in the slot after the other
# or after whatever ran before the pair.
paired_order() { if (($1 % 2)); then echo "$3 $2"; else echo "$2 $3"; fi; }

# even_count n: n, or n + 1 when odd, so that turns come in whole pairs.
even_count() { echo $(((($1 + 1) / 2) * 2)); }

# pair_sums: lines "a b" on standard input, one a turn, the turns in pairs as
# paired_order gives them (A B, then B A); prints for each pair "sum-a sum-b",
# so that each program has each slot once in it. A last turn without its pair
# is left out.
pair_sums() { awk '{ a += $1; b += $2 } NR % 2 == 0 { print a, b; a = b = 0 }'; }

# pair_ratios: lines "numerator denominator" as pair_sums takes them; prints
# the ratio of each pair's sums.
pair_ratios() { pair_sums | awk '$2 > 0 { print $1 / $2 }'; }

# median_range: numbers on standard input, one a line; prints
# "median M range LO-HI".
median_range() {
  sort -g | awk '{ q[++n] = $1 }
    END {
      if (!n) { print "no samples"; exit }
      printf "median %.2f range %.2f-%.2f\n", (n % 2) ? q[(n + 1) / 2] : (q[n / 2] + q[n / 2 + 1]) / 2, q[1], q[n]
    }'
}

# median: numbers on standard input, one a line; prints their median.
median() { median_range | awk '{ print $2 }'; }

# find_imagemagick [program]: sets im to the given program, else to
# ImageMagick's own (magick, else Debian's convert-im6.q16): a bare
# "convert" on the PATH may be another program. Refuses a program that is
# not ImageMagick, and prints the one that runs.
find_imagemagick() {
  local p candidates=(magick convert-im7.q16 convert-im6.q16)
  [ -n "${1:-}" ] && candidates=("$1")
  im=""
  for p in "${candidates[@]}"; do
    if command -v "$p" >/dev/null 2>&1; then
      im=$(command -v "$p")
      break
    fi
  done
  if [ -z "$im" ]; then
    echo "ImageMagick not found (apt-get install -y imagemagick, or name the program)" >&2
    return 1
  fi
  local version
  version=$("$im" -version 2>/dev/null | head -1)
  if [[ $version != *ImageMagick* ]]; then
    echo "$im is not ImageMagick: ${version:-no version}" >&2
    return 1
  fi
  echo "ImageMagick: $im ($version)"
}

# race key base-array operation-array binary benchmark: unless check_same
# found the outputs of key different (then nothing is timed), runs the other
# program's baseline (reading and writing the picture) and operation in turns
# (A B, B A) beside our benchmark, $runs rounds (made even), so the machine's
# load falls on all alike; sets net_ms, the median over pairs of rounds of
# the operation's time less the baseline's, and ours_ms, the median of our
# benchmark's times, in milliseconds.
race() {
  net_ms="" ours_ms=""
  if [ "${same_op[$1]:-0}" != 1 ]; then return 0; fi
  shift
  local -n race_base=$1
  local -n race_op=$2
  local i which base_ms op_ms
  : >"$tmp/race"
  for ((i = 0; i < $(even_count "$runs"); ++i)); do
    for which in $(paired_order "$i" base op); do
      if [ "$which" = base ]; then base_ms=$(once_ms "${race_base[@]}"); else op_ms=$(once_ms "${race_op[@]}"); fi
    done
    echo "$op_ms $base_ms $(ours_once_ms "$3" "$4")" >>"$tmp/race"
  done
  net_ms=$(pair_sums <"$tmp/race" | awk '{ n = ($1 - $2) / 2; print (n < 0 ? 0 : n) }' | median)
  ours_ms=$(awk '{ print $3 }' "$tmp/race" | median)
  echo "$4: operation less baseline by pairs of rounds: $(pair_sums <"$tmp/race" | awk '{ print ($1 - $2) / 2 }' |
    median_range) ms" >&2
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
# or a refusal when check_same found the outputs different. Ours is a kernel
# timed alone, never a command: the line says so.
report() {
  if [ "${same_op[$1]:-0}" != 1 ]; then
    printf '%-34s no ratio: the outputs differ beyond the tolerance, so the times are of different operations\n' "$1"
    return
  fi
  awk -v n="$1" -v who="$2" -v anchor="$3" -v ours="$4" -v goal="$5" 'BEGIN {
    ratio = (ours > 0) ? anchor / ours : 0
    printf "%-34s %s %7.0f ms   our kernel alone %7.1f ms   %s / ours %6.2fx   goal %s\n", n, who, anchor, ours, who, ratio, goal
  }'
}
