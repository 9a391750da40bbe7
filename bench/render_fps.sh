#!/usr/bin/env bash
# Frames per second of the render benchmark scenes (about 200 draw calls, 1280x720) in a real
# window under a private Xvfb with Mesa's software renderer, at quality levels 1 and 2.
#
#   bench/render_fps.sh [path/to/flowercup]      (default: build/flowercup)
#
# The program runs unpaced with --frames; start-up is taken out by timing 60 and 660 frames and
# dividing the 600 frames between them by the difference. Best of three runs.
# LP_NUM_THREADS (Mesa's rasteriser threads) is passed through, e.g. LP_NUM_THREADS=2 for a
# two-core machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/flowercup}
[ -x "$bin" ] || { echo "render_fps: no program at $bin (build first: scripts/build)" >&2; exit 2; }
command -v Xvfb > /dev/null || { echo "render_fps: Xvfb is not installed" >&2; exit 2; }

tmp=$(mktemp -d)
exec 3> "$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2> /dev/null; wait $xvfb 2> /dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
display=:$(head -n1 "$tmp/display")
[ "$display" != ":" ] || { echo "render_fps: Xvfb did not start" >&2; exit 1; }

seconds() {  # scene frames -> elapsed seconds of one run
    local start end
    start=$(date +%s.%N)
    DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
        "$bin" --scene "$1" --frames "$2" --seed 1 --data-dir "$tmp/data" > /dev/null 2>&1
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

for scene in RenderBench RenderBenchHigh; do
    best=0
    for _ in 1 2 3; do
        short=$(seconds "$scene" 60)
        long=$(seconds "$scene" 660)
        best=$(awk -v s="$short" -v l="$long" -v b="$best" 'BEGIN { f = 600 / (l - s); print (f > b ? f : b) }')
    done
    level=1
    [ "$scene" = RenderBenchHigh ] && level=2
    printf '%-16s quality %d: %6.1f fps (%s rasteriser threads)\n' "$scene" "$level" "$best" "${LP_NUM_THREADS:-all}"
done
