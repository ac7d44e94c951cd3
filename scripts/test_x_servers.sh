# Sourced by the test scripts: two private X servers for the tests, 96 dpi
# (scale 1.00) and 144 dpi (scale 1.50), exported as VEK_TEST_X_DISPLAY and
# VEK_TEST_X_DISPLAY_HIDPI. Xvfb picks a free display number itself.
# Without -noreset a server starts over whenever its last client leaves, and
# a test connecting meanwhile is refused. stop_test_x_servers stops them by
# their process ids; call it when the script ends, also on failure.
XVFB_PIDS=""
XVFB_DIR=""
stop_test_x_servers() {
    for pid in $XVFB_PIDS; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    XVFB_PIDS=""
    if [ -n "$XVFB_DIR" ]; then
        rm -rf "$XVFB_DIR"
    fi
}

# start_xvfb DPI VARIABLE: starts one server and sets VARIABLE to its display
# name (":N"), or to nothing when it does not come up within 10 s.
start_xvfb() {
    eval "$2=''"
    out="$XVFB_DIR/display-$1"
    Xvfb -displayfd 3 -screen 0 960x720x24 -dpi "$1" -nolisten tcp -noreset 3>"$out" >/dev/null 2>&1 &
    XVFB_PIDS="$XVFB_PIDS $!"
    tries=0
    while [ "$tries" -lt 100 ]; do
        number=$(head -n 1 "$out" 2>/dev/null || true)
        if [ -n "$number" ]; then
            eval "$2=:$number"
            return 0
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
}

# start_test_x_servers: both servers, when Xvfb is installed.
start_test_x_servers() {
    if command -v Xvfb >/dev/null 2>&1; then
        XVFB_DIR=$(mktemp -d)
        start_xvfb 96 VEK_TEST_X_DISPLAY
        start_xvfb 144 VEK_TEST_X_DISPLAY_HIDPI
        export VEK_TEST_X_DISPLAY VEK_TEST_X_DISPLAY_HIDPI
        echo "X servers: $VEK_TEST_X_DISPLAY (96 dpi), $VEK_TEST_X_DISPLAY_HIDPI (144 dpi)"
    fi
}
