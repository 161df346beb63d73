#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Starts the real program (run under xvfb-run) as a session or a launcher may: with standard error
# closed and no runtime directory, and asked to end at once, or while it tells that the font file
# is missing. Each ends as its window or the message's button would have it end.
# Usage: startfaults.sh BUILD_DIR XHELPER
set -euo pipefail
build=$1
xhelper=$2
source "$(dirname "$0")/xtest.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Standard error closed, and XDG_RUNTIME_DIR unset: Qt's first warning must not go into the X
# connection that takes descriptor 2.
(unset XDG_RUNTIME_DIR; exec "$build/hzk16view" 2>&-) &
pid=$!
window=$(find_window '起始地址的计算方法' || true)
check "standard error closed: the window appears" yes "$([ -n "$window" ] && echo yes || echo no)"
[ -n "$window" ] && "$xhelper" close "$window"
wait_exit "$pid"
check "standard error closed: closing ends the program with status 0" 0 "$status"

# The same for hzk16tool: its error goes nowhere, not into the output file that takes descriptor 2.
(exec "$build/hzk16tool" subset -t 丂 -o "$work/glyphs.h" 2>&-) && status=0 || status=$?
check "hzk16tool with standard error closed: status 1, no output file" "1 no" \
    "$status $([ -e "$work/glyphs.h" ] && echo yes || echo no)"
(exec "$build/hzk16tool" subset -t 啊 -o "$work/glyphs.h" 2>&-) && status=0 || status=$?
check "hzk16tool with standard error closed: the output holds the header only" "0 /* The glyphs" \
    "$status $(head -c 13 "$work/glyphs.h")"

started() { # started PID: whether the program has begun to run: it catches SIGHUP, SIGINT, SIGTERM
    local caught
    caught=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null)
    [ -n "$caught" ] && [ $((16#$caught & 0x4003)) -eq $((0x4003)) ]
}
# Asked to end in its first instant, as soon as it can hear it and long before its window exists:
# it ends as a close does.
for signal in TERM INT HUP; do
    "$build/hzk16view" &
    pid=$!
    for _ in $(seq 5000); do started "$pid" && break; done
    kill -"$signal" "$pid"
    wait_exit "$pid"
    check "SIG$signal at the start: status 0" 0 "$status"
done

# Asked to end while the message that the font file is missing is up: it ends as after OK.
mkdir "$work/alone"
cp "$build/hzk16view" "$work/alone/"
for signal in TERM INT HUP; do
    "$work/alone/hzk16view" &
    pid=$!
    box=$(find_window 'HZK16演示程序' || true)
    check "SIG$signal with the message up: the message is shown" yes "$([ -n "$box" ] && echo yes || echo no)"
    kill -"$signal" "$pid"
    wait_exit "$pid"
    check "SIG$signal with the message up: status 1" 1 "$status"
done

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
