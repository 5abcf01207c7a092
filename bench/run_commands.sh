#!/usr/bin/env bash
# Every registered effect command end to end at its dialog's start values on
# a 24-megapixel photo-like picture (JPEG q90 4:2:0), in ms and ms/Mpx, with
# the slowest listed. Not part of the test run.
#
#   bench/run_commands.sh                       (all commands, best of 3)
#   RUNS=1 bench/run_commands.sh --ids=32944,32946
#   BUILD=dir bench/run_commands.sh             (default build-bench)
#
# Other options go to the program: --slowest=N, --picture=FILE.jpg.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/compare_common.sh
build_bench gui all_commands_bench
echo "load: $(uptime)"
"$build/bench/all_commands_bench" --runs="${RUNS:-3}" "$@" 2> >(grep -v propagateSizeHints >&2)
