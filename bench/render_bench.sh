#!/usr/bin/env bash
# The cost of `kviral-cli render` over the renderer itself: renders the same
# 33-state automaton with `kviral-cli render` and with `dot -Tsvg` alone on
# the DOT text the tool writes, RUNS times each, and prints the mean times
# and their ratio (goal: at most 1.2).
#   bench/render_bench.sh [BUILD_DIR] [RUNS]   (defaults: build, 10)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
runs="${2:-10}"
cli="${build}/bin/kviral-cli"
[ -x "${cli}" ] || cmake --build "${build}" --target kviral-cli >/dev/null
dot="$(command -v dot)"

work="$(mktemp -d)"
trap 'rm -rf "${work}"' EXIT

# A Mealy automaton of 33 states, 4 inputs and 4 outputs, every cell defined.
awk 'BEGIN {
  S = 33; I = 4; O = 4
  printf "0\r\n%d\r\n%d\r\n%d\r\n", S, I, O
  for (i = 1; i <= I; i++) { for (s = 1; s <= S; s++) printf "%d ", (s * (i + 2) + i) % S + 1; printf "\r\n" }
  for (i = 1; i <= I; i++) { for (s = 1; s <= S; s++) printf "%d ", (s + i) % O + 1; printf "\r\n" }
}' > "${work}/a33.mla"
"${cli}" dot "${work}/a33.mla" mealy > "${work}/a33.dot"

# The runs alternate between the two, so that both see the same load of the
# machine; each is timed by wall clock and by processor time (user + system,
# children included).
TIMEFORMAT='%R %U %S'
timed() { { time "$@" >/dev/null 2>&1; } 2>&1; }

"${cli}" render "${work}/a33.mla" "${work}/tool.svg" mealy  # warm-up
"${dot}" -Tsvg "${work}/a33.dot" -o "${work}/dot.svg"
for _ in $(seq "${runs}"); do
  echo "tool $(timed "${cli}" render "${work}/a33.mla" "${work}/tool.svg" mealy)"
  echo "dot $(timed "${dot}" -Tsvg "${work}/a33.dot" -o "${work}/dot.svg")"
done > "${work}/times"

awk -v runs="${runs}" '
  { wall[$1] += $2; cpu[$1] += $3 + $4 }
  END {
    printf "33 states, 4 inputs, 132 edges; %d alternating runs each (mean)\n", runs
    printf "                   wall ms   cpu ms\n"
    printf "kviral-cli render  %7.0f  %7.0f\n", wall["tool"] * 1000 / runs, cpu["tool"] * 1000 / runs
    printf "dot -Tsvg alone    %7.0f  %7.0f\n", wall["dot"] * 1000 / runs, cpu["dot"] * 1000 / runs
    printf "ratio              %7.3f  %7.3f   (goal <= 1.2)\n", wall["tool"] / wall["dot"], cpu["tool"] / cpu["dot"]
  }' "${work}/times"
