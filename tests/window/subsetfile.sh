#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The HZK16 file that hzk16tool writes for a few characters, opened by the real program as its own
# font file (run under dbus-run-session and xvfb-run, read through the accessibility bus): each
# character it holds shows the default font file's record, one it leaves out within its zones a
# blank one, and one beyond its last zone the not-in-file message. Then the whole table that
# hzk16tool font makes from WenQuanYi's 16-pixel strike, opened the same way.
# Usage: subsetfile.sh BUILD_DIR XHELPER
set -euo pipefail
build=$1
xhelper=$2
source "$(dirname "$0")/xtest.sh"

fresh_home
start_accessibility

program=$home/program
mkdir "$program"
cp "$build/hzk16view" "$program/"
# 啊 is in zone 16, 温 in zone 46: the file ends with zone 46.
"$build/hzk16tool" subset -f hzk16 -o "$program/hzk16" -t 温啊
check "the file ends after the zone of 温" $((46 * 94 * 32)) "$(stat -c %s "$program/hzk16")"

listing() { reader at 232 184 | tr -d '\r'; }

start_window "$program/hzk16view"

for case in "温 CEC2H 214E0H 136416" "啊 B0A1H B040H 45120"; do
    read -r character code address offset <<<"$case"
    look_up "$character" "$code"
    check "$character: its code" "$code" "$(reader at 160 48)"
    check "$character: its address" "$address" "$(reader at 160 72)"
    check "$character: the default font file's record" "$(font_listing "$offset" asm)" "$(listing)"
done
# 吧 (B0C9), in zone 16 but not asked for: a blank record.
look_up 吧 B0C9H
check "吧: its code" B0C9H "$(reader at 160 48)"
check "吧: a blank record" "$(printf '00H,%.0s' $(seq 31) | sed 's/\(\([^,]*,\)\{8\}\)/\1\n/g')00H" \
    "$(listing)"
# 座 (D7F9) lies in zone 55, beyond the file's end.
look_up 座 D7F9H
answer_boxes "座, beyond the file's last zone" "你所查得字在UCDOS的HZK16中没有收录"

"$xhelper" close "$window"
wait_exit "$pid"
check "the program ends with status 0" 0 "$status"

"$build/hzk16tool" font --font /usr/share/fonts/X11/misc/wenquanyi_12pt.pcf -o "$program/hzk16" \
    2>/dev/null
check "WenQuanYi 16 as a whole table" $((94 * 94 * 32)) "$(stat -c %s "$program/hzk16")"
start_window "$program/hzk16view"
for case in "温 CEC2H 136416" "常 B3A3H 54208"; do
    read -r character code offset <<<"$case"
    look_up "$character" "$code"
    check "WenQuanYi's $character: the made file's record" \
        "$(font_listing "$offset" asm "$program/hzk16")" "$(listing)"
done
# Unifont took most of its ideographs from WenQuanYi, but not 常.
check "WenQuanYi's 常 is not Unifont's" no \
    "$([ "$(font_listing 54208 asm "$program/hzk16")" == "$(font_listing 54208 asm)" ] && echo yes || echo no)"
"$xhelper" close "$window"
wait_exit "$pid"
check "the program ends with status 0" 0 "$status"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
