#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Gleamfall side by side with the Debian peer gweled, as a player meets them: the real binaries on a
# virtual X server without a GPU, medians of interleaved runs. Prints window-mapped ms, first-swap ms,
# PSS 3 s after start and after play, and CPU (% of one core) on a still board, while the hint rocks
# and while playing. Both open at their own default size (Gleamfall 540 × 960).
#   bench/peers.sh [gleamfall binary] [gweled binary]     RUNS=5 by default; START_ONLY=1 measures only
#   Gleamfall's window-mapped and first-swap times
set -euo pipefail

GAME=${1:-build/apps/gleamfall}
PEER=${2:-/usr/games/gweled}
RUNS=${RUNS:-5}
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
median() { sort -g | awk '{v[NR] = $1} END {if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Gleamfall, level 1 on a fresh save with a fixed seed, entered from the menu; the board's middle is at the
# window's middle, cells 54 px. The move counter sits at the top left.
SEED=7
counter_crop() { import -window "$1" -crop 150x45+10+30 rgb:- 2>/dev/null | md5sum; }
start_game() { # $1 data folder; prints the pid
    "$GAME" --data-dir "$1" --seed "$SEED" >"$1.log" 2>&1 &
    echo $!
}
# Starts the game on the data folder $1 and presses Play once its window shows; sets PID and WIN.
enter_level() {
    PID=$(start_game "$1")
    PIDS+=("$PID")
    until WIN=$(mapped_window "$PID") && [ -n "$WIN" ]; do sleep 0.002; done
    sleep 0.3
    xdotool key --window "$WIN" Return
}
# The swipe taken first on that board, and the counter as it reads after it: found once, after the entrance,
# by trying swipes until the counter changes.
calibrate() {
    local data="$WORK/calibration" pid win before i=0
    mkdir -p "$data"
    enter_level "$data"
    pid=$PID
    win=$WIN
    sleep 3
    before=$(counter_crop "$win")
    while :; do
        SWIPE="$((81 + 54 * (i % 7))) $((400 + 54 * (i / 7 % 8))) $((54 * (i / 56 % 2 == 0))) $((54 * (i / 56 % 2)))"
        # shellcheck disable=SC2086
        swipe "$win" $SWIPE
        sleep 1.5
        COUNTER_AFTER=$(counter_crop "$win")
        [ "$COUNTER_AFTER" != "$before" ] && break
        i=$((i + 1))
        [ "$i" -lt 112 ] || { echo "peers.sh: no swipe on level 1 was taken" >&2; exit 1; }
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

# "first swap" counts from the start, through the menu: the calibrated swipe is tried from the moment the
# play button is pressed until the counter reads as after it.
run_game() {
    local data="$WORK/g$1" start pid win t
    mkdir -p "$data"
    start=$(now_ms)
    pid=$(start_game "$data")
    PIDS+=("$pid")
    until win=$(mapped_window "$pid") && [ -n "$win" ]; do sleep 0.002; done
    echo "gleamfall mapped $(($(now_ms) - start))"
    # The game opens on its menu; Return presses its play button.
    sleep 0.3
    local pressed
    pressed=$(now_ms)
    xdotool key --window "$win" Return
    # shellcheck disable=SC2086
    until swipe "$win" $SWIPE && [ "$(counter_crop "$win")" = "$COUNTER_AFTER" ]; do :; done
    echo "gleamfall first_swap $(($(now_ms) - start))"
    echo "gleamfall first_swap_after_play $(($(now_ms) - pressed))"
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
    enter_level "$data"
    pid=$PID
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

calibrate
for run in $(seq "$RUNS"); do
    run_game "$run"
    if [ -z "${START_ONLY:-}" ]; then run_peer "$run"; fi
done >"$WORK/log"

printf '%-34s %10s %10s %8s\n' "median of $RUNS runs" gleamfall gweled ratio
# gweled has no hint: the hint's CPU is set beside gweled's playing figure.
for m in mapped:mapped:"window mapped (ms)" first_swap:-:"first swap accepted (ms)" \
    first_swap_after_play:-:"  of which after Play (ms)" pss_start:pss_start:"PSS 3 s after start (MB)" \
    pss_play:pss_play:"PSS after 10 s of play (MB)" cpu_still:cpu_still:"CPU on a still board (%)" \
    cpu_hint:cpu_play:"CPU while the hint rocks (%)" cpu_play:cpu_play:"CPU while playing (%)"; do
    key=${m%%:*}
    rest=${m#*:}
    peer_key=${rest%%:*}
    g=$(awk -v k="$key" '$1 == "gleamfall" && $2 == k {print $3}' "$WORK/log" | median)
    p=$(awk -v k="$peer_key" '$1 == "gweled" && $2 == k {print $3}' "$WORK/log" | median)
    r=$(awk -v g="$g" -v p="$p" 'BEGIN {if (g != "" && p != "" && p > 0) printf "%.2f", g / p; else print "-"}')
    printf '%-34s %10s %10s %8s\n' "${rest#*:}" "${g:--}" "${p:--}" "$r"
done
