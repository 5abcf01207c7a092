#!/usr/bin/env bash
# Two runs of the GUI tests side by side, next to a running program: no test
# may meet another process through the single-instance socket.
#   tests/parallel_gui_runs.sh [build-folder]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A program the user keeps open, with the user's own environment.
mkdir -p "$work/config"
XDG_CONFIG_HOME="$work/config" "$build/kestrova" >"$work/program.log" 2>&1 &
program=$!
sleep 2
kill -0 "$program" || { echo "the program did not stay up" >&2; cat "$work/program.log" >&2; exit 1; }

run_all() {
  local tag=$1 failed=0
  mkdir -p "$work/$tag"
  for test in "$build"/gui_*_test; do
    if ! XDG_CONFIG_HOME="$work/$tag" "$test" --gtest_brief=1 >"$work/$tag/$(basename "$test").log" 2>&1; then
      echo "run $tag: $(basename "$test") failed" >&2
      tail -n 30 "$work/$tag/$(basename "$test").log" >&2
      failed=1
    fi
  done
  return $failed
}

run_all a & first=$!
run_all b & second=$!
status=0
wait "$first" || status=1
wait "$second" || status=1
kill -0 "$program" || { echo "the running program went away during the tests" >&2; status=1; }
[ $status -eq 0 ] && echo "parallel GUI runs: passed"
exit $status
