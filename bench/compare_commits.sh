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
# The two builds must compute the same thing: each command's result hash
# (of the pictures it left) must be one and the same on both sides in every
# round, and both sides must have timed it in every round. An id whose
# results differ, or that one side did not run (no such command) or did not
# time (disabled, refused with a message, a dialog without OK), gets no
# ratio but a line saying so, and the script exits with status 1 after the
# table. An id that neither side timed, for the same reason on both, is
# listed as such and is no failure. The ids are those either build lists
# (with the options given), so that a command one of them lacks is seen.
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
rm -rf "$basesrc"
mkdir -p "$basesrc"
git archive "$base" | tar -x -C "$basesrc"
# This tree's bench measures both.
rm -rf "$basesrc/bench" && cp -r bench "$basesrc/bench"
build_bench gui all_commands_bench -- "$basesrc" "$basesrc/build"
build_bench gui all_commands_bench
run_checked "$build/bench/all_commands_bench" --write-picture="$tmp/photo.jpg" >/dev/null
declare -A dirs=([base]="$basesrc/build" [this]="$build")
# The ids either build has, so that one the other lacks is seen.
for side in base this; do run_checked "${dirs[$side]}/bench/all_commands_bench" --list "$@" >>"$tmp/ids"; done
mapfile -t ids < <(awk '!seen[$1]++' "$tmp/ids")
((${#ids[@]})) || { echo "no command ids to run (--list $*)" >&2; exit 1; }
# run base|this id round: one process; the command as "id round side ms hash"
# when timed, else "id round side - caption (why not)". A failed process
# stops the script, saying so.
run() {
  local out
  out=$(run_checked "${dirs[$1]}/bench/all_commands_bench" --runs="$runs" --picture="$tmp/photo.jpg" "${@:4}" --ids="$2") ||
    exit 1
  awk -v side="$1" -v round="$3" '
    $3 == "ms" { print $1, round, side, $2, $6 }
    $2 == "-" && $3 == "-" { why = $0; sub(/^ *[0-9]+ +- +- +/, "", why); print $1, round, side, "-", why }' <<<"$out"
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
side_times() { awk -v id="$1" -v side="$2" '$1 == id && $3 == side && $4 != "-" { printf " %7.0f", $4 }' "$tmp/times"; }
# unlike id: empty when both sides timed the id in every round and left the
# same result (one hash) every time; else what is wrong, or "untimed on
# both: why" when neither side timed it, for the same reason.
unlike() {
  awk -v id="$1" -v rounds="$rounds" '
    $1 != id { next }
    { seen[$2, $3] = 1 }
    $4 == "-" { why = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ - /, "", why); untimed[$3] = why; next }
    !index(" " hashes[$3] " ", " " $5 " ") { hashes[$3] = hashes[$3] (hashes[$3] == "" ? "" : " ") $5 }
    END {
      if (("base" in untimed) && ("this" in untimed) && untimed["base"] == untimed["this"] && hashes["base"] hashes["this"] == "") {
        print "untimed on both: " untimed["base"]
        exit
      }
      for (s = 0; s < 2; ++s) {
        side = s ? "this" : "base"
        missing = 0
        for (r = 0; r < rounds; ++r) if (!((r, side) in seen)) ++missing
        if (missing) msg = msg sprintf("; %s did not run it in %d of %d rounds (no such command?)", side, missing, rounds)
        if (side in untimed) msg = msg sprintf("; %s did not time it: %s", side, untimed[side])
        if (index(hashes[side], " ")) msg = msg sprintf("; %s left different results from round to round: %s", side, hashes[side])
      }
      if (msg == "" && hashes["base"] != hashes["this"])
        msg = sprintf("; the results differ: base %s, this %s", hashes["base"], hashes["this"])
      print substr(msg, 3)
    }' "$tmp/times"
}
bad=0
for id in "${ids[@]}"; do
  problem=$(unlike "$id")
  if [[ $problem == "untimed on both: "* ]]; then
    printf '%6d  %s\n' "$id" "$problem"
    continue
  elif [ -n "$problem" ]; then
    printf '%6d  NOT COMPARED: %s\n' "$id" "$problem"
    bad=$((bad + 1))
    continue
  fi
  # this / base of each pair of rounds.
  ratios=$(awk -v id="$id" '$1 == id { t[$2, $3] = $4; if ($2 + 1 > n) n = $2 + 1 }
    END { for (r = 0; r < n; ++r) print t[r, "this"], t[r, "base"] }' "$tmp/times" | pair_ratios)
  printf '%6d  base%s  this%s  this/base by pairs%s  %s  (same result %s)\n' "$id" "$(side_times "$id" base)" \
    "$(side_times "$id" this)" "$(awk '{ printf " %.2f", $1 }' <<<"$ratios")" "$(median_range <<<"$ratios")" \
    "$(awk -v id="$id" '$1 == id { print $5; exit }' "$tmp/times")"
done
if ((bad)); then
  echo "$bad of ${#ids[@]} commands not compared: the two builds did not both time them to the same result" >&2
  exit 1
fi
