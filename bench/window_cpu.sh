#!/usr/bin/env bash
# CPU use of the game in a real window at 60 frames a second, under a virtual display (Xvfb, where
# vsync is not honoured, so the frame limiter is what holds the rate). Prints how the window was
# drawn and the share of one core; the wall time includes the start of the virtual display and
# the game. Without a GPU, Xvfb's OpenGL is Mesa's llvmpipe, a software rasteriser.
#   bench/window_cpu.sh [booster program] [seconds] [--renderer mode: auto, gpu, software]
set -euo pipefail
program="${1:-build/release/booster}"
seconds="${2:-10}"
mode="${3:-}"
command -v xvfb-run >/dev/null || { echo "window_cpu: needs xvfb-run (Debian package xvfb)"; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
frames=$((seconds * 60))
run() {
  local start end
  start=$(date +%s.%N)
  # The run is a child of this shell: its CPU time (and the virtual display's) shows in `times`
  # once it has ended.
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$program" --scene Lab_Level_1 --frames "$frames" --data-dir "$data" --max-fps "$1" \
    ${mode:+--renderer "$mode"} 2>"$data/stderr" >/dev/null ||
    { echo "window_cpu: $program failed:" >&2; cat "$data/stderr" >&2; exit 1; }
  end=$(date +%s.%N)
  echo "$start $end"
}
for cap in 60 0; do
  before=$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)
  # Not through a pipe or a process substitution: the run must have been waited for (and its
  # CPU time counted) before `after` is read.
  run "$cap" >"$data/times"
  read -r start end <"$data/times"
  after=$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)
  ticks=$(getconf CLK_TCK)
  drawn=$(grep -o 'the window is drawn.*' "$data/stderr" | tail -n 1 || true)
  [ "$cap" = 60 ] && echo "window: ${drawn:-drawn as this program does not say}"
  awk -v s="$start" -v e="$end" -v b="$before" -v a="$after" -v t="$ticks" -v f="$frames" -v c="$cap" \
    'BEGIN { wall = e - s; cpu = (a - b) / t;
             printf "cap %-3s: %d frames in %.2f s (%.0f fps), CPU %.2f s = %.0f%% of one core\n",
                    (c == 0 ? "off" : c), f, wall, f / wall, cpu, 100 * cpu / wall }'
done
