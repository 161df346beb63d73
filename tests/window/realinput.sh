#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Types into the real program on an X server (run under dbus-run-session and xvfb-run) the way
# that once went wrong: a character whose code is a single byte above 0xA0, and keys held in a
# listing while the focus moves on or the window loses it. Reads the window through the
# accessibility bus. Usage: realinput.sh BUILD_DIR XHELPER
set -euo pipefail
build=$1
xhelper=$2
source "$(dirname "$0")/xtest.sh"

fresh_home
start_accessibility

field() { reader at 160 16; }
text2() { reader at 232 184; }
text3() { reader at 232 280; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

start_window

# U+F8F5, a private-use character that code page 936 writes as the single byte 0xFF.
what="U+F8F5 typed"
xdotool type --delay 100 $'\uf8f5'
answer_boxes "$what" 请输入中文
eventually "$what: the field is empty" "" field

# A character that xdotool types through a key it remaps can be lost while a busy server sends the
# new keyboard map: typed again, into the field clicked, until the field holds it.
for _ in 1 2 3; do
    xdotool key ctrl+a BackSpace
    xdotool type --delay 80 '啊'
    for _ in $(seq 30); do
        [ "$(field 2>/dev/null || true)" == 啊 ] && break 2
        sleep 0.1
    done
    click 160 16
done
check "啊 typed reaches the field" 啊 "$(field)"
xdotool key Return
asm=$(font_listing 45120 asm)
c=$(font_listing 45120 c)
eventually "the look-up of 啊 fills the assembler listing" "$asm" text2

# Keys held in a listing box, emptying it, while the focus moves on; released afterwards.
what="Delete held in Text2 over a Tab"
xdotool key Tab ctrl+a
xdotool keydown Delete
eventually "$what: the listing is empty while Delete is down" "" text2
xdotool key Tab
xdotool keyup Delete
eventually "$what: the listing is back" "$asm" text2

what="BackSpace held in Text3 over a click in the input field"
click 300 300
xdotool key ctrl+a
xdotool keydown BackSpace
eventually "$what: the listing is empty while BackSpace is down" "" text3
click 200 28
xdotool keyup BackSpace
eventually "$what: the listing is back" "$c" text3
no_box "$what"

what="a letter held in Text2 while another window takes the focus"
"$xhelper" window other &
other_pid=$!
other=$(find_window '^other$')
click 300 200
xdotool key ctrl+a
xdotool keydown x
eventually "$what: the letter replaces the listing while it is down" x text2
xdotool windowfocus --sync "$other"
xdotool keyup x
sleep 0.3
eventually "$what: the listing is back" "$asm" text2

check "the program is still running" yes "$(kill -0 "$pid" 2>/dev/null && echo yes || echo no)"
"$xhelper" close "$window"
wait_exit "$pid"
pid=
check "closing ends the program with status 0" 0 "$status"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
