# Shared by the bench/compare_*.sh scripts, bench/first_open.sh and
# bench/run_commands.sh (sourced, not run): builds the benchmarks, writes the
# 24-megapixel picture, times commands, alternates two programs' turns, finds
# ImageMagick, and checks that our output and the other program's are the
# same operation before a ratio is printed. A failed run of any program stops
# the script with a message naming it.
#
# Environment: BUILD (default build-bench: one folder serves every script, in
# any order), RUNS (default 3: the rounds of race, made even;
# compare_commits.sh takes each command's best of that many runs in its
# process), JOBS (build jobs, default 3), CMAKE_ARGS (extra configure
# options).

build=${BUILD:-build-bench}
runs=${RUNS:-3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
declare -A same_op=()

# build_bench gui|core target... [-- source build]: configures the build
# folder ($build, of this tree, unless named) for the benches and builds the
# targets. gui turns the Qt part on (KESTROVA_CORE_ONLY=OFF) whatever the
# folder held before; core makes a new folder core-only (no Qt needed) but
# leaves one that has the Qt part as it is, its core benches being the same.
build_bench() {
  local kind=$1 targets=() src=. dir=$build core_only=OFF
  shift
  while (($#)) && [ "$1" != -- ]; do targets+=("$1") && shift; done
  if (($#)); then src=$2 dir=$3; fi
  if [ "$kind" = core ] && ! grep -qx 'KESTROVA_CORE_ONLY:BOOL=OFF' "$dir/CMakeCache.txt" 2>/dev/null; then
    core_only=ON
  fi
  # shellcheck disable=SC2086 # CMAKE_ARGS: options split on spaces
  cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTROVA_CORE_ONLY=$core_only -DKESTROVA_BENCH=ON \
    ${CMAKE_ARGS:-} >/dev/null
  cmake --build "$dir" -j "${JOBS:-3}" --target "${targets[@]}" >/dev/null
}

# setup_bench target...: configures and builds the given benchmark targets
# (core) and writes the picture to $tmp/picture.ppm.
setup_bench() {
  build_bench core write_bench_picture "$@"
  run_checked "$build/bench/write_bench_picture" "$tmp/picture.ppm" >/dev/null
}

# failed status errors-file command...: says that the command failed, with
# its exit status and the end of what it wrote to standard error, and stops
# the script (from a command substitution, that subshell: its caller stops
# in turn, as set -e has it).
failed() {
  echo "failed (exit status $1): ${*:3}" >&2
  tail -n 20 "$2" >&2
  exit 1
}

# run_checked command...: runs it, its standard output passed on; a failed
# run stops the script, saying so (failed).
run_checked() {
  local status=0
  "$@" 2>"$tmp/errors" || status=$?
  if ((status)); then failed "$status" "$tmp/errors" "$@"; fi
}

# value_of key text what: the word after key in the text; stops the script,
# naming what, when the text has none.
value_of() {
  local v
  v=$(awk -v key="$1" '{ for (i = 1; i < NF; ++i) if ($i == key) { print $(i + 1); exit } }' <<<"$2")
  if [ -z "$v" ]; then
    echo "no $1 in the output of $3: ${2:-nothing}" >&2
    exit 1
  fi
  echo "$v"
}

# times_ms command...: "wall processor" in milliseconds of one run, the
# processor time being the process's user + system time. A failed run stops
# the script: its time would be of something else.
times_ms() {
  local TIMEFORMAT='%R %U %S' t status=0
  t=$({ time "$@" >/dev/null 2>"$tmp/errors"; } 2>&1) || status=$?
  if ((status)); then failed "$status" "$tmp/errors" "$@"; fi
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' <<<"$t"
}

# once_ms command...: the wall time in milliseconds of one run.
once_ms() { times_ms "$@" | awk '{ print $1 }'; }

# ours_once_ms binary benchmark: one real time in milliseconds of our
# kernel (Google Benchmark, one thread). A failed run, or one without that
# benchmark's time, stops the script.
ours_once_ms() {
  local out ms
  out=$(run_checked "$build/bench/$1" --benchmark_filter="^$2\$" --benchmark_format=csv) || exit 1
  ms=$(awk -F, -v name="\"$2\"" '$1 == name && $3 > 0 {
      f = ($5 == "ns") ? 1e-6 : ($5 == "us") ? 1e-3 : ($5 == "s") ? 1e3 : 1
      printf "%.1f\n", $3 * f }' <<<"$out")
  if [ -z "$ms" ]; then
    echo "no time for $2 in the output of $build/bench/$1: ${out:-nothing}" >&2
    exit 1
  fi
  echo "$ms"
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

# median: numbers on standard input, one a line; prints their median
# (nothing when there are none).
median() { median_range | awk '$1 == "median" { print $2 }'; }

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
  local i which base_ms op_ms ours
  : >"$tmp/race"
  for ((i = 0; i < $(even_count "$runs"); ++i)); do
    for which in $(paired_order "$i" base op); do
      if [ "$which" = base ]; then base_ms=$(once_ms "${race_base[@]}"); else op_ms=$(once_ms "${race_op[@]}"); fi
    done
    ours=$(ours_once_ms "$3" "$4")
    echo "$op_ms $base_ms $ours" >>"$tmp/race"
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
  run_checked "$build/bench/write_bench_picture" "$tmp/ours-$op.ppm" "$op" >/dev/null
  printf '%-34s ' "$key:"
  local status=0 compare=("$build/bench/write_bench_picture" --compare "$tmp/ours-$op.ppm" "$anchor" "$4" "$5" "$6")
  "${compare[@]}" 2>"$tmp/errors" || status=$?
  case $status in
    0) same_op[$key]=1 ;;
    3)
      # The outputs differ (the sizes, when it says so).
      cat "$tmp/errors" >&2
      same_op[$key]=0
      ;;
    *) failed "$status" "$tmp/errors" "${compare[@]}" ;;
  esac
}

# report key anchor-name anchor-ms ours-ms goal: the ratio anchor / ours,
# or a refusal when check_same found the outputs different. Ours is a kernel
# timed alone, never a command: the line says so. Without a time of both it
# stops the script.
report() {
  if [ "${same_op[$1]:-0}" != 1 ]; then
    printf '%-34s no ratio: the outputs differ beyond the tolerance, so the times are of different operations\n' "$1"
    return
  fi
  if ! awk -v a="$3" -v o="$4" 'BEGIN { exit !(a != "" && o > 0) }'; then
    echo "$1: no time to compare ($2: '$3' ms, ours: '$4' ms)" >&2
    exit 1
  fi
  awk -v n="$1" -v who="$2" -v anchor="$3" -v ours="$4" -v goal="$5" 'BEGIN {
    ratio = (ours > 0) ? anchor / ours : 0
    printf "%-34s %s %7.0f ms   our kernel alone %7.1f ms   %s / ours %6.2fx   goal %s\n", n, who, anchor, ours, who, ratio, goal
  }'
}
