#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Reads the real program's window through the accessibility bus (run under dbus-run-session and
# xvfb-run), as a screen reader does: the role and name of every control, the captions that
# label them, and the values and listings after a look-up. Usage: accessibility.sh BUILD_DIR XHELPER
set -euo pipefail
build=$1
xhelper=$2
source "$(dirname "$0")/xtest.sh"

fresh_home
start_accessibility

# controls CODE ADDRESS [RESULT DRAWING]: what the screen reader finds, the code and address
# captions holding CODE and ADDRESS (while empty, they are read by their captions) and the drawing
# described by DRAWING (the RESULT is announced, and not shown).
controls() {
    local drawing=${4:+ ($4)}
    printf '%s\n' \
        "label: 请输入一个汉字： > text at 160,16" \
        "label: 它的内码是： > label at 160,48" \
        "label: $1 (它的内码是：) < label at 64,48" \
        "label: 字模的起始地址是： > label at 160,72" \
        "label: $2 (字模的起始地址是：) < label at 16,72" \
        "label: 它的字模是： (汇编格式) > text at 232,184" \
        "label: 它的字模是： (C语言格式) > text at 232,280" \
        "label: 汉字点阵演示： > image at 8,144" \
        "label:      这是一个小程序,用来演示如何使用UCDOS的HZK16,各位网友可以将汉字库烧到片子里,以便在单片机系统中应用。$(printf '%48s' '')－作者:hzk16view开发组" \
        "text: 请输入一个汉字： < label at 32,24" \
        "text: 它的字模是： (汇编格式) < label at 232,160" \
        "push button: 确     定" \
        "text: 它的字模是： (C语言格式) < label at 232,256" \
        "image: 汉字点阵演示：$drawing < label at 16,120"
}

start_window

eventually "at the start: every control, its role, name and captions" \
    "$(controls 它的内码是： 字模的起始地址是：)" reader controls

look_up 啊 B0A1H
eventually "after the look-up of 啊: the code and the address are read with their captions, the drawing tells its dots" \
    "$(controls B0A1H B040H "它的内码是：B0A1H，字模的起始地址是：B040H" "啊的点阵，共$(font_dots 45120)个点")" reader controls
eventually "the assembler listing is read as it is shown" "$(font_listing 45120 asm)" \
    reader at 232 184
eventually "the C listing is read as it is shown" "$(font_listing 45120 c)" reader at 232 280

"$xhelper" close "$window"
wait_exit "$pid"
pid=
check "closing ends the program with status 0" 0 "$status"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
