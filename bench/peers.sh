#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Gleamfall side by side with the Debian peer gweled, as a player meets them: the real binaries on a
# virtual X server without a GPU, medians of interleaved runs. Prints window-mapped ms, first-swap ms,
# PSS 3 s after start and after play, and CPU (% of one core) on a still board, while the hint rocks
# and while playing.
#   bench/peers.sh [gleamfall binary] [gweled binary]     RUNS=5 by default; START_ONLY=1 measures only
#   Gleamfall's window-mapped and first-swap times
set -euo pipefail

GAME=${1:-build/apps/gleamfall}
PEER=${2:-/usr/games/gweled}
RUNS=${RUNS:-5}
W=540
H=960
HZ=$(getconf CLK_TCK)
WORK=$(mktemp -d)
PIDS=()
cleanup() {
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT

exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1200x1100x24 -nolisten tcp -noreset 2>/dev/null &
PIDS+=($!)
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$WORK/display")"

# gweled stops without a sound card: it plays into ALSA's null device. Gleamfall runs as on this machine,
# with its sound off (the null device does not pace SDL's mixer thread, which would then spin).
PEER_HOME="$WORK/home"
mkdir -p "$PEER_HOME"
echo 'pcm.!default { type null }' >"$PEER_HOME/.asoundrc"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
pss_mb() { awk '/^Pss:/ {printf "%.1f", $2 / 1024}' "/proc/$1/smaps_rollup"; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# CPU in % of one core: $1 ticks spent over $2 seconds.
percent() { awk -v t="$1" -v hz="$HZ" -v s="$2" 'BEGIN {printf "%.1f", 100 * t / hz / s}'; }
# CPU in % of one core over the next $2 seconds.
cpu_over() {
    local a b
    a=$(ticks "$1")
    sleep "$2"
    b=$(ticks "$1")
    percent $((b - a)) "$2"
}
mapped_window() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1; }
# A swipe of one cell from window-relative (x, y) by (dx, dy), at a hand's pace.
swipe() {
    local X Y
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^[XY]=')"
    xdotool mousemove $((X + $2)) $((Y + $3)) mousedown 1 sleep 0.02 mousemove $((X + $2 + $4 / 2)) $((Y + $3 + $5 / 2)) \
        sleep 0.02 mousemove $((X + $2 + $4)) $((Y + $3 + $5)) sleep 0.02 mouseup 1
}
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Gleamfall, level 1 on a fresh save, entered from the menu; the board's middle is at the window's middle,
# cells 54 px. "first swap" counts from the start, through the menu.
run_game() {
    local data="$WORK/g$1" start pid win t
    mkdir -p "$data"
    start=$(now_ms)
    "$GAME" --data-dir "$data" >"$WORK/g$1.log" 2>&1 &
    pid=$!
    PIDS+=("$pid")
    until win=$(mapped_window "$pid") && [ -n "$win" ]; do sleep 0.002; done
    echo "gleamfall mapped $(($(now_ms) - start))"
    # The game opens on its menu; Return presses its play button.
    sleep 0.3
    xdotool key --window "$win" Return
    # The move counter (top left) changes when a swap is taken; try swipes around the board until one is.
    local counter i=0
    # The counter as first drawn: wait for its text to show.
    until [ "$(import -window "$win" -crop 150x45+10+30 -format %k info: 2>/dev/null || echo 0)" -gt 20 ]; do
        sleep 0.01
    done
    counter=$(import -window "$win" -crop 150x45+10+30 rgb:- 2>/dev/null | md5sum)
    while [ "$(import -window "$win" -crop 150x45+10+30 rgb:- 2>/dev/null | md5sum)" = "$counter" ]; do
        swipe "$win" $((81 + 54 * (i % 7))) $((400 + 54 * (i / 7 % 8))) $((54 * (i / 56 % 2 == 0))) $((54 * (i / 56 % 2)))
        i=$((i + 1))
    done
    echo "gleamfall first_swap $(($(now_ms) - start))"
    if [ -n "${START_ONLY:-}" ]; then
        kill "$pid"
        return
    fi
    t=$(($(now_ms) - start))
    [ "$t" -lt 3000 ] && sleep "$(awk -v t="$t" 'BEGIN {print (3000 - t) / 1000}')"
    echo "gleamfall pss_start $(pss_mb "$pid")"
    sleep 4 # the cascade settles, 3 s later the hint rocks
    echo "gleamfall cpu_hint $(cpu_over "$pid" 5)"
    local a b
    a=$(ticks "$pid")
    for i in 0 1 2 3 4 5 6; do
        swipe "$win" $((135 + 40 * i)) $((400 + 30 * i)) 0 54
        sleep 1.4
    done
    b=$(ticks "$pid")
    echo "gleamfall cpu_play $(percent $((b - a)) 9.8)"
    echo "gleamfall pss_play $(pss_mb "$pid")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    # A still board: the same save with the hint switched off.
    sed -i 's/"isHintOn": *true/"isHintOn":false/' "$data/UserData.json"
    "$GAME" --data-dir "$data" >/dev/null 2>&1 &
    pid=$!
    PIDS+=("$pid")
    until win=$(mapped_window "$pid") && [ -n "$win" ]; do sleep 0.002; done
    sleep 0.3
    xdotool key --window "$win" Return
    sleep 4
    echo "gleamfall cpu_still $(cpu_over "$pid" 5)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

# gweled: a new game starts at once; clicks select and swap gems.
run_peer() {
    local start pid win a b
    rm -rf "$PEER_HOME/.config/gweled" "$PEER_HOME/.local/share/gweled"
    start=$(now_ms)
    HOME="$PEER_HOME" "$PEER" >/dev/null 2>&1 &
    pid=$!
    PIDS+=("$pid")
    until win=$(mapped_window "$pid") && [ -n "$win" ]; do sleep 0.002; done
    echo "gweled mapped $(($(now_ms) - start))"
    sleep 3
    echo "gweled pss_start $(pss_mb "$pid")"
    echo "gweled cpu_still $(cpu_over "$pid" 5)"
    a=$(ticks "$pid")
    for i in 0 1 2 3 4 5 6; do
        xdotool mousemove --window "$win" $((60 + 40 * i)) $((120 + 30 * i)) click 1 \
            mousemove --window "$win" $((60 + 40 * i)) $((168 + 30 * i)) click 1
        sleep 1.4
    done
    b=$(ticks "$pid")
    echo "gweled cpu_play $(percent $((b - a)) 9.8)"
    echo "gweled pss_play $(pss_mb "$pid")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

for run in $(seq "$RUNS"); do
    run_game "$run"
    if [ -z "${START_ONLY:-}" ]; then run_peer "$run"; fi
done >"$WORK/log"

printf '%-34s %10s %10s %8s\n' "median of $RUNS runs" gleamfall gweled ratio
for m in mapped:"window mapped (ms)" first_swap:"first swap accepted (ms)" pss_start:"PSS 3 s after start (MB)" \
    pss_play:"PSS after 10 s of play (MB)" cpu_still:"CPU on a still board (%)" cpu_hint:"CPU while the hint rocks (%)" \
    cpu_play:"CPU while playing (%)"; do
    key=${m%%:*}
    g=$(awk -v k="$key" '$1 == "gleamfall" && $2 == k {print $3}' "$WORK/log" | median)
    p=$(awk -v k="$key" '$1 == "gweled" && $2 == k {print $3}' "$WORK/log" | median)
    r=$(awk -v g="$g" -v p="$p" 'BEGIN {if (g != "" && p != "" && p > 0) printf "%.2f", g / p; else print "-"}')
    printf '%-34s %10s %10s %8s\n' "${m#*:}" "${g:--}" "${p:--}" "$r"
done
