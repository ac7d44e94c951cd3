#!/bin/sh
# tools/make_screenshots.sh [--title-only] GAME_FOLDER OUTPUT_FOLDER
# Starts the real game (GAME_FOLDER/quorvantis with its demo data beside it,
# build/release/game after scripts/play.sh) in a private 1280 x 720 Xvfb at
# 96 dpi, which its first start covers in full screen, and drives it with real key
# events (xdotool): it saves the title (title.png) and, unless --title-only,
# level 1 in play with the heads-up display (play.png) and the area map
# (map.png) into OUTPUT_FOLDER, then ends the game with Ctrl+C. As the
# superuser the game runs as nobody, from a copy in a temporary folder with
# a temporary home. Fails when the game does not reach a screen in time.
set -eu

title_only=
if [ "${1:-}" = --title-only ]; then
    title_only=yes
    shift
fi
if [ $# -ne 2 ]; then
    echo "usage: $0 [--title-only] GAME_FOLDER OUTPUT_FOLDER" >&2
    exit 2
fi
game=$1
output=$2
for tool in Xvfb xdotool import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$0: $tool is missing (scripts/install_dependencies.sh installs it)" >&2
        exit 1
    fi
done
if [ ! -x "$game/quorvantis" ] || [ ! -f "$game/gfx/QRVS0006.GLD" ]; then
    echo "$0: no game with its demo data in $game (scripts/play.sh makes build/release/game)" >&2
    exit 1
fi
mkdir -p "$output"

work=$(mktemp -d)
xvfb_pid=
game_pid=
finish() {
    [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

# The game and its data where the game's user can read them.
chmod 755 "$work"
mkdir "$work/game" "$work/home"
cp -R "$game/." "$work/game/"
chmod -R a+rX "$work/game"
run_as=
if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$work/home"
    run_as="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi

Xvfb -displayfd 3 -screen 0 1280x720x24 -dpi 96 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
tries=0
while [ -z "$(head -n 1 "$work/display" 2>/dev/null)" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "$0: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

(cd "$work/game" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$DISPLAY" ALSOFT_DRIVERS=null \
    $run_as ./quorvantis) >"$work/game.out" 2>&1 &
game_pid=$!

fail() {
    echo "$0: $1" >&2
    tail -n 20 "$work/game.out" >&2
    exit 1
}

window=
tries=0
while [ -z "$window" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at its start"
    window=$(xdotool search --name '^Quorvantis' 2>/dev/null | head -n 1 || true)
    tries=$((tries + 1))
    [ "$tries" -gt 120 ] && fail "no game window within 60 s"
    sleep 0.5
done
xdotool windowfocus "$window" 2>/dev/null || true

# shot NAME: the window into OUTPUT_FOLDER/NAME.png.
shot() {
    import -silent -window "$window" "$work/$1.png" || fail "no shot of the window"
    mv "$work/$1.png" "$output/$1.png"
}

# The mean colour of a region of a shot, as "R G B".
mean_rgb() {
    convert "$1" -crop "$2" +repage -scale '1x1!' -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}

# near R G B WANTED_R WANTED_G WANTED_B: within 16 on each channel.
near() {
    [ $(( ($1 - $4) * ($1 - $4) <= 256 && ($2 - $5) * ($2 - $5) <= 256 && ($3 - $6) * ($3 - $6) <= 256 )) -eq 1 ]
}

# wait_for SECONDS TEST...: polls a shot every half second until the test
# holds for it.
wait_for() {
    limit=$(($1 * 2))
    shift
    tries=0
    while :; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
        import -silent -window "$window" "$work/poll.png" 2>/dev/null && "$@" "$work/poll.png" && return 0
        tries=$((tries + 1))
        [ "$tries" -gt "$limit" ] && return 1
        sleep 0.5
    done
}

# The title's sky along the window's top (the demo's 0x140A2E).
shows_title() {
    near $(mean_rgb "$1" 1280x8+0+0) 20 10 46
}

# The two intro screens take 13 s.
wait_for 90 shows_title || fail "the title did not show"
sleep 1
shot title

# The loading screen's deploy prompt: black bands at the sides and the
# prompt's cyan lettering low in the middle, reaching x 400.
shows_deploy_prompt() {
    near $(mean_rgb "$1" 120x720+0+0) 0 0 0 && [ "$(mean_rgb "$1" 110x45+400+622 | cut -d' ' -f3)" -gt 20 ]
}
# Play: the heads-up display's vitals box in its panel colour (0x0B3346).
shows_play() {
    set -- $(mean_rgb "$1" 340x82+178+612)
    [ $(( ($1 - 11) * ($1 - 11) <= 1600 && ($2 - 51) * ($2 - 51) <= 1600 && ($3 - 70) * ($3 - 70) <= 1600 )) -eq 1 ]
}

if [ -z "$title_only" ]; then
    # New game (the first entry), then Enter at the deploy prompt (again
    # while it stays: a slow frame may miss a key; never in play, where
    # Enter takes the pause menu's first entry).
    xdotool key --window "$window" Return
    wait_for 120 shows_deploy_prompt || fail "the deploy prompt did not show"
    tries=0
    while ! wait_for 3 shows_play; do
        tries=$((tries + 1))
        [ "$tries" -gt 20 ] && fail "level 1 did not start"
        if shows_deploy_prompt "$work/poll.png"; then
            xdotool key --window "$window" Return
        fi
    done
    # A few steps along the first corridor.
    xdotool keydown --window "$window" Up
    sleep 2
    xdotool keyup --window "$window" Up
    sleep 1
    shot play
    xdotool key --window "$window" m
    sleep 2
    shot map
fi

xdotool keydown --window "$window" Control_L keydown --window "$window" c
status=0
tries=0
while kill -0 "$game_pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 60 ] && fail "the game did not end on Ctrl+C"
    sleep 0.5
done
wait "$game_pid" || status=$?
game_pid=
xdotool keyup Control_L keyup c 2>/dev/null || true
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "screenshots in $output"
