#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Starts the real program natively on Wayland, in a headless weston compositor that the test
# starts itself (run under dbus-run-session), and reads it through the accessibility bus: its
# window shows, it gives the compositor its desktop file name as its app_id, and a request to end
# closes it with status 0; without a font file only the message shows, and the program ends with
# status 1 once the message is answered. Usage: wayland.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/xtest.sh"

fresh_home
unset DISPLAY

weston --backend=headless-backend.so --socket=hzk16-test --idle-time=0 \
    >"$home/weston.log" 2>&1 &
weston_pid=$!
wait_for test -S "$XDG_RUNTIME_DIR/hzk16-test"
export WAYLAND_DISPLAY=hzk16-test QT_QPA_PLATFORM=wayland
# In the sanitizer build: Qt's Wayland client leaves memory behind at exit, some of it from a
# plugin unloaded before the leak check, which no suppression can name; leaks are checked by the
# other tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
start_accessibility

# The client's side of the protocol shows what it told the compositor.
WAYLAND_DEBUG=client "$build/hzk16view" 2>"$home/protocol.log" &
pid=$!
eventually "the window shows" '起始地址的计算方法:[(内码的高8位-0A1H)*94+(内码的低8位-0A1H)]*32     ' \
    reader windows
check "the app_id is the desktop file name" 'set_app_id("org.hzk16view.hzk16view")' \
    "$(grep -o 'set_app_id("[^"]*")' "$home/protocol.log" | sort -u)"
kill -TERM "$pid"
wait_exit "$pid"
pid=
check "asked to end, the program closes with status 0" 0 "$status"

alone=$home/alone
mkdir "$alone"
cp "$build/hzk16view" "$alone/"
"$alone/hzk16view" &
pid=$!
eventually "without the font file: the message" "HZK16演示程序: 不能打开“HZK16”，请确定它和本程序在同一路径下" \
    reader boxes
check "without the font file: no main window" "HZK16演示程序" "$(reader windows)"
reader press 确定
wait_exit "$pid"
pid=
check "without the font file: the program ends with status 1" 1 "$status"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
