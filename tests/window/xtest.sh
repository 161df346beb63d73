# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Helpers for the tests that drive the real program (on an X server, and on Wayland) and for the
# tests of the scripts; sourced by them.

# The tests set their own locale, so that window titles and texts in Chinese are matched and
# typed whatever locale (or none) the machine runs them in.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset LANGUAGE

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
eventually() { # eventually WHAT EXPECTED COMMAND...: check, once COMMAND prints EXPECTED or 5 s pass
    local what=$1 expected=$2 actual
    shift 2
    for _ in $(seq 50); do
        actual=$("$@" 2>/dev/null || true)
        [ "$actual" == "$expected" ] && break
        sleep 0.1
    done
    check "$what" "$expected" "$actual"
}
start_window() { # start_window [PROGRAM]: starts the program (of the build, by default), sets pid
    # and window, and gives it the focus
    "${1:-$build/hzk16view}" &
    pid=$!
    window=$(find_window '起始地址的计算方法')
    xdotool windowfocus --sync "$window"
    # Until the window has settled, a typed key can reach it before its keyboard map does.
    sleep 0.5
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

# fresh_home: the test runs in a home of its own, with its own runtime directory and settings in
# memory, so that nothing outside it is read or written. At exit the processes whose ids are in
# pid, other_pid, im_pid, a11y_pid and weston_pid are ended (after the function before_exit, where
# the test defines one) and the home is removed.
fresh_home() {
    home=$(mktemp -d)
    export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
        XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/runtime GSETTINGS_BACKEND=memory
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    trap leave_home EXIT
}
leave_home() {
    declare -F before_exit >/dev/null && before_exit
    for process in ${pid:-} ${other_pid:-} ${im_pid:-} ${a11y_pid:-} ${weston_pid:-}; do
        kill "$process" 2>/dev/null && wait "$process" 2>/dev/null || true
    done
    # What the ended processes were still writing may keep a directory busy for a moment.
    rm -rf "$home" 2>/dev/null || { sleep 1; rm -rf "$home"; }
}

# font_listing OFFSET asm|c: the listing that the 32 bytes at OFFSET of the font file give, with the
# lines apart (eight assembler entries a line, seven C entries).
font_listing() { # font_listing OFFSET asm|c [FILE]: a record as a listing, of FILE or hzk16
    od -An -v -tx1 -j"$1" -N32 "${3:-$build/hzk16}" | tr -s ' \n' '\n\n' | sed '/^$/d' | tr a-f A-F |
        if [ "$2" == asm ]; then
            awk '{ printf "%s%sH", (NR == 1 ? "" : (NR % 8 == 1 ? ",\n" : ",")), $1 }'
        else
            awk '{ printf "%s0x%s", (NR == 1 ? "" : (NR % 7 == 1 ? ",\n" : ",")), $1 }'
        fi
}

# font_record CODE: the 32 bytes of the font file's record of a GB2312 code (4 hex digits), as hex.
font_record() {
    local code=$((16#$1))
    od -An -v -tx1 -j$(((((code >> 8) - 0xA1) * 94 + (code & 0xFF) - 0xA1) * 32)) -N32 \
        "$build/hzk16" | tr -d ' \n'
}
hex() { od -An -v -tx1 "$1" | tr -d ' \n'; } # hex FILE: its bytes as hex

# font_dots OFFSET: how many dots the record at OFFSET of the font file inks.
font_dots() {
    od -An -v -tu1 -j"$1" -N32 "$build/hzk16" | tr -s ' \n' '\n\n' | sed '/^$/d' |
        awk '{ for (b = $1; b > 0; b = int(b / 2)) n += b % 2 } END { print n + 0 }'
}

# Starts the accessibility bus in the test's D-Bus session, so that screenreader.py can read the
# program's window, and has Qt programs started from now on take part.
start_accessibility() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    a11y_pid=$!
    wait_for name_owned org.a11y.Bus
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
name_owned() { # name_owned NAME: whether NAME has an owner on the session bus (never starts it)
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}
wait_for() { # wait_for COMMAND...: runs COMMAND until it succeeds, for 20 s at most
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.2
    done
    echo "gave up waiting for: $*"
    return 1
}
reader() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/screenreader.py" "$@"; }

# look_up CHARACTER CODE: types the character into the emptied field of the focused window and
# presses Return, until the code caption shows CODE, three times at most. xdotool types a
# character that the keyboard map lacks through a key it maps for the moment; on a loaded machine
# the program may read that key after the map is back, and the character is lost.
look_up() {
    for _ in 1 2 3; do
        xdotool key ctrl+a BackSpace
        xdotool type --delay 80 "$1"
        xdotool key Return
        for _ in $(seq 30); do
            [ "$(reader at 160 48 2>/dev/null)" == "$2" ] && return 0
            sleep 0.1
        done
    done
}

# answer_boxes WHAT TEXT...: expects a message box for each TEXT in turn, with the program's title
# and that prompt, and answers each with Return, as a person would; checks that no other box
# comes. The main window ($window) has the focus again afterwards.
answer_boxes() {
    local what=$1 box seen=() text expected=()
    shift
    while box=$(timeout 5 xdotool search --sync --onlyvisible --name '^HZK16演示程序$' 2>/dev/null |
        head -n 1) && [ -n "$box" ]; do
        seen+=("$(reader boxes | head -n 1)")
        xdotool windowfocus --sync "$box"
        xdotool key Return
        # The next box, if any, comes once this one has gone.
        wait_for bash -c "! xdotool search --onlyvisible --name '^HZK16演示程序$' | grep -qx $box"
        [ ${#seen[@]} -gt 5 ] && break
    done
    # Without a window manager the X focus does not go back to the window by itself.
    xdotool windowfocus --sync "$window"
    for text in "$@"; do expected+=("HZK16演示程序: $text"); done
    check "$what: the messages" "$(printf '%s\n' "${expected[@]}")" "$(printf '%s\n' "${seen[@]}")"
}
no_box() { # no_box WHAT: no message box is open
    check "$1: no message box" "" \
        "$(xdotool search --onlyvisible --name '^HZK16演示程序$' 2>/dev/null || true)"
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
