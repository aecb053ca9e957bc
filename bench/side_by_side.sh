#!/usr/bin/env bash
# Runs the performance benchmarks of a release build once and prints the figures of the
# README's Performance table as they were before the performance work, beside today's run and
# the goal. Usage: bench/side_by_side.sh [build/release]
# Rendering needs SDL_VIDEODRIVER=offscreen (set here unless already set). Figures vary with the
# machine's load: the processor-time figures much less than the wall-time ones.
set -euo pipefail
build=${1:-build/release}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() { "$build/bench/$1" --benchmark_filter="${2:-.}" > "$out/$1.txt" 2>/dev/null || true; }
# The value of counter $2 on the first line of $1's output matching $3.
counter() { grep -E "${3:-.}" "$out/$1.txt" | grep -o "$2=[0-9.]*[kM]\?" | head -1 | cut -d= -f2; }

echo "running the benchmarks (a few minutes)..." >&2
run bench_headless_career
run bench_match_quality
run bench_launch

rss_drawn() {
  local dir; dir=$(mktemp -d)
  /usr/bin/time -f "%M" "$build/app/netkick" --data-dir "$dir" --scene StadiumTennisSandNEW_Night --frames 300 \
    --screenshot "$dir/x.png" 2>&1 >/dev/null | tail -1
  rm -rf "$dir"
}
rss=$(rss_drawn || echo "?")

# Instructions of a 6-match headless career under callgrind: the one figure here that other work
# on the machine does not move (skipped without valgrind; about a minute).
instructions() {
  command -v valgrind > /dev/null || { echo "?"; return; }
  local dir; dir=$(mktemp -d)
  valgrind --tool=callgrind --callgrind-out-file="$dir/cg" "$build/app/netkick" --headless --autoplay --matches 6 --seed 1 \
    --data-dir "$dir" 2>&1 >/dev/null | grep -o 'refs: *[0-9,]*' | tr -d ', ' | cut -d: -f2
  rm -rf "$dir"
}
ir=$(instructions || echo "?")
[[ "$ir" =~ ^[0-9]+$ ]] && ir="$((ir / 1000000)) M"

row() { printf '| %-58s | %-26s | %-26s | %-22s |\n' "$1" "$2" "$3" "$4"; }
row "figure" "before (README, issue 22)" "now" "goal"
row "---" "---" "---" "---"
row "headless autoplay, simulated / processor time" "73x" "$(counter bench_headless_career ratio_cpu)x" ">= 1000x"
row "match frame logic headless, p99 / p99.9 / max (ms)" "0.50 / 7.3 / 29" \
  "$(counter bench_headless_career match_p99_ms) / $(counter bench_headless_career match_p999_ms) / $(counter bench_headless_career match_max_ms)" \
  "0.17 / 2 / 8"
row "headless career of 6 matches, instructions (callgrind)" "4,664 M (before issue 22's third pass)" "$ir" "-"
row "any headless frame (menus, loads), max (ms)" "-" "$(counter bench_headless_career all_max_ms)" "-"
for q in low medium high; do
  row "match frame drawn 540x960 llvmpipe, $q: fps (cpu ms)" "8 fps (110 ms), high" \
    "$(counter bench_match_quality fps "$q") ($(counter bench_match_quality cpu_ms "$q"))" ">= 60 fps at the default"
done
row "GL calls / draws per match frame (night stadium)" "2,052 / 251" \
  "$(counter bench_match_quality gl_calls high) / $(counter bench_match_quality gl_draws high)" "<= 400 / <= 80"
row "peak resident memory, drawn capture at high (KiB)" "204 MB" "$rss KiB" "<= 100 MB"
row "launch through the splash to the title, drawn 1080x1920" "421 ms (281 ms without the splash)" \
  "$(grep -E 'drawn:1/splash:1' "$out/bench_launch.txt" | awk '{print $2" "$3}' | head -1)" "<= 400 ms"
