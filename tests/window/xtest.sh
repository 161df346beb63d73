# Helpers for the tests that drive the real program on an X server; sourced by them.

passes=0
failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then
        echo "PASS: $1"
        passes=$((passes + 1))
    else
        echo "FAIL: $1"
        echo "  expected: $(printf '%q' "$2")"
        echo "  actual:   $(printf '%q' "$3")"
        failures=$((failures + 1))
    fi
}
find_window() { # find_window NAME: the id of the visible window whose name holds NAME
    timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
wait_exit() { # wait_exit PID: sets status to its exit status, or to "hung" after 20 s
    for _ in $(seq 200); do
        if ! kill -0 "$1" 2>/dev/null; then
            status=0
            wait "$1" || status=$?
            return
        fi
        sleep 0.1
    done
    kill "$1"
    status=hung
}

# Starts the program in directory $1 without a usable font file (as user $2, when given) and
# answers the message box; checks that no main window appears and that the program ends with
# status 1. $3 names the case.
expect_open_failure() {
    local dir=$1 user=$2 what=$3 box
    if [ -n "$user" ]; then
        setpriv --reuid="$user" --regid="$user" --clear-groups "$dir/hzk16view" &
    else
        "$dir/hzk16view" &
    fi
    pid=$!
    box=$(find_window 'HZK16演示程序' || true)
    check "$what: the message box appears" yes "$([ -n "$box" ] && echo yes || echo no)"
    check "$what: no main window" "" \
        "$(xdotool search --onlyvisible --name '起始地址的计算方法' 2>/dev/null || true)"
    if [ -n "$box" ]; then
        xdotool windowfocus --sync "$box"
        xdotool key Return
    fi
    wait_exit "$pid"
    check "$what: the program ends with status 1" 1 "$status"
}

# Starts PROGRAM ($1), checks that its window appears, closes it and checks that the program ends
# with status 0. $2 names the case.
expect_window() {
    local window
    "$1" &
    pid=$!
    window=$(find_window '起始地址的计算方法' || true)
    check "$2: the window appears" yes "$([ -n "$window" ] && echo yes || echo no)"
    [ -n "$window" ] && "$xhelper" close "$window"
    wait_exit "$pid"
    check "$2: the program ends with status 0" 0 "$status"
}
