#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Drives the real program on an X server (run under xvfb-run): its window, a look-up typed on
# the X keyboard, the C listing through the clipboard, closing it, and a start without the font
# file. Usage: realprogram.sh BUILD_DIR XHELPER
set -euo pipefail
build=$1
xhelper=$2
title='起始地址的计算方法:[(内码的高8位-0A1H)*94+(内码的低8位-0A1H)]*32     '
source "$(dirname "$0")/xtest.sh"

expected_c=$(font_listing 45120 c)

"$build/hzk16view" &
pid=$!
window=$(find_window '起始地址的计算方法')
check "the window is mapped with its title" "$title" "$(xdotool getwindowname "$window")"
check "its client area" "473x368" \
    "$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
# The desktop entry's StartupWMClass names the window's class, which ties the two together.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../src/window/org.hzk16view.hzk16view.desktop")
check "its window class is the desktop entry's StartupWMClass" "$window" \
    "$(xdotool search --class "^$wm_class\$" | grep -x "$window" || true)"

xdotool windowfocus --sync "$window"
sleep 0.3
xdotool type --delay 80 '啊'
xdotool key Return
sleep 0.5
mkdir -p "$build/docs"
"$xhelper" grab "$window" "$build/docs/hzk16view.png"
# Text3 is at (232, 280): select all of it and copy.
xdotool mousemove --window "$window" 300 300 click 1
xdotool key ctrl+a ctrl+c
sleep 0.3
check "the C listing reaches the clipboard" "$expected_c" "$("$xhelper" clipboard)"

"$xhelper" close "$window"
wait_exit "$pid"
check "closing the window ends the program with status 0" 0 "$status"

# Asked to end (as a session that logs out asks), it closes as if its window were closed.
"$build/hzk16view" &
pid=$!
find_window '起始地址的计算方法' >/dev/null
kill -TERM "$pid"
wait_exit "$pid"
check "asked to end, the program closes with status 0" 0 "$status"

# At twice the size, as on a screen of 192 dots per inch: the screenshot at 2x.
QT_SCALE_FACTOR=2 "$build/hzk16view" &
pid=$!
window=$(find_window '起始地址的计算方法')
check "at twice the size: the window is twice as large" "946x736" \
    "$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')"
xdotool windowfocus --sync "$window"
sleep 0.3
xdotool type --delay 80 '啊'
xdotool key Return
sleep 0.5
"$xhelper" grab "$window" "$build/docs/hzk16view@2x.png"
"$xhelper" close "$window"
wait_exit "$pid"
check "at twice the size: closing ends the program with status 0" 0 "$status"

# Without the font file only the message box appears, and the program ends with status 1.
alone=$(mktemp -d)
trap 'rm -rf "$alone"' EXIT
cp "$build/hzk16view" "$alone/"
expect_open_failure "$alone" "" "without the font file"
check "no font file is created" "hzk16view" "$(ls -A "$alone")"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
