#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Types into the real program as Chinese users do, through a real input method on an X server:
# pinyin typed on the X keyboard, a candidate picked. The test starts the input method (fcitx5
# with its pinyin engine, or ibus with libpinyin) itself, with a fresh home, in the D-Bus session
# it runs in (started by dbus-run-session), and reads the window through the accessibility bus.
# Usage: inputmethod.sh BUILD_DIR XHELPER fcitx5|ibus
set -euo pipefail
build=$1
xhelper=$2
im=$3
here=$(dirname "$0")
source "$here/xtest.sh"

fresh_home
# The engines that the input method started may still be writing their caches.
before_exit() { [ "$im" != ibus ] || ibus exit >/dev/null 2>&1 || true; }

# The accessibility bus, through which the test reads the window.
start_accessibility

case $im in
fcitx5)
    # A profile whose group holds the keyboard and pinyin, pinyin switched on below.
    mkdir -p "$XDG_CONFIG_HOME/fcitx5"
    cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
EOF
    fcitx5 >"$home/fcitx5.log" 2>&1 &
    im_pid=$!
    wait_for name_owned org.fcitx.Fcitx5
    export QT_IM_MODULE=fcitx
    switch_on() { fcitx5-remote -s pinyin && [ "$(fcitx5-remote -n)" == pinyin ]; }
    # The candidate that is 啊 for "a".
    pick_a=1
    ;;
ibus)
    ibus-daemon --replace --panel=disable --xim=false --config=/usr/libexec/ibus-memconf \
        >"$home/ibus.log" 2>&1 &
    im_pid=$!
    wait_for ibus list-engine >/dev/null 2>&1
    export QT_IM_MODULE=ibus
    # "ibus engine NAME" fails even when it has set the engine, so ask which engine is set.
    switch_on() {
        ibus engine libpinyin 2>/dev/null || true
        [ "$(ibus engine 2>/dev/null)" == libpinyin ]
    }
    pick_a=2
    ;;
*)
    echo "unknown input method $im"
    exit 2
    ;;
esac

field() { reader at 160 16; }
code() { reader at 160 48; }
address() { reader at 160 72; }
clear_field() { # selects the field's content and deletes it, with the input method idle
    xdotool key ctrl+a BackSpace
    sleep 0.3
}

start_window
wait_for switch_on

what="$im: composing a"
xdotool type --delay 100 a
sleep 1
no_box "$what"
eventually "$what: the field holds no committed text" "" field

what="$im: candidate $pick_a picked"
xdotool key "$pick_a"
sleep 0.5
no_box "$what"
eventually "$what: 啊 is accepted" 啊 field

what="$im: Enter after the commit"
xdotool key Return
sleep 0.5
no_box "$what"
eventually "$what: the code" B0A1H code
eventually "$what: the address" B040H address
eventually "$what: the field keeps 啊" 啊 field

what="$im: nihao and the first candidate"
clear_field
xdotool type --delay 100 nihao
sleep 0.5
no_box "$what"
xdotool key space
sleep 0.5
no_box "$what"
eventually "$what: the field keeps the first character" 你 field

what="$im: a committed raw with Return"
clear_field
xdotool type --delay 100 a
sleep 0.5
xdotool key Return
answer_boxes "$what" 请输入中文
eventually "$what: the field is empty" "" field

what="$im: ab committed raw with Return"
xdotool type --delay 100 ab
sleep 0.5
no_box "$what"
xdotool key Return
answer_boxes "$what" 请输入中文 请输入中文
eventually "$what: the field is empty" "" field

what="$im: composing behind an accepted character"
xdotool type --delay 100 a
xdotool key "$pick_a"
xdotool type --delay 100 ba
sleep 0.5
no_box "$what"
eventually "$what: the field holds 啊 only" 啊 field
xdotool key Escape
sleep 0.3
eventually "$what: Escape drops the composition" 啊 field

check "$im: the program is still running" yes "$(kill -0 "$pid" 2>/dev/null && echo yes || echo no)"
"$xhelper" close "$window"
wait_exit "$pid"
pid=
check "$im: closing ends the program with status 0" 0 "$status"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
