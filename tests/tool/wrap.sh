#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Lines wrapped as a label wraps them (--wrap): for each string and screen, preview --wrap draws
# the picture of the same string broken by hand where the rules of Chinese text break it, and
# fit --wrap counts the lines that picture holds. Usage: wrap.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/tooltest.sh"

# The picture of a file's one string, without the line that names its place.
picture() { "$tool" preview "$@" 2>/dev/null | tail -n +2; }
# The lines fit counts of a file's one string on a screen one line high.
lines() { "$tool" fit --warn-only "$@" 2>&1 | sed -n 's/.* \(has\|wraps to\) \([0-9]*\) lines.*/\2/p'; }

while IFS='|' read -r what width text broken count; do
    printf 'const char *s = "%s";\n' "$text" >wrapped.c
    printf 'const char *s = "%s";\n' "$broken" >broken.c
    check "preview --wrap: $what" "$(picture --screen "${width}x64" broken.c)" \
        "$(picture --screen "${width}x64" --wrap wrapped.c)"
    check "fit --wrap: $what" "$count $count" \
        "$(lines --screen "${width}x16" --wrap wrapped.c) $(lines --screen "${width}x16" broken.c)"
done <<'CASES'
a full stop takes the character before it to the next line|64|设置温度。|设置温\n度。|2
an ellipsis is not split, nor begins a line|64|加载中……请稍候|加载\n中……请\n稍候|3
an opening quotation mark goes to the next line|64|他说：“开始”|他说：\n“开始”|2
a closing bracket stays at the end of its line|64|（注意）请勿断电|（注意）\n请勿断电|2
Latin at its spaces, the space at a line's end not drawn|64|Hello world 你好|Hello\nworld 你\n好|3
a word longer than the line|32|温度Temperature|温度\nTemp\nerat\nure|4
CASES

# Without --wrap, preview breaks at the glyph that passes the edge, and fit measures the width.
printf 'const char *s = "%s";\n' "设置温度。" >wrapped.c
printf 'const char *s = "%s";\n' "设置温度\n。" >broken.c
check "preview without --wrap: at the edge" "$(picture --screen 64x64 broken.c)" \
    "$(picture --screen 64x64 wrapped.c)"
run fit --screen 64x32 wrapped.c
check "fit without --wrap: the width" \
    "1|wrapped.c:1:18: warning: \"设置温度。\" is 80 dots wide, 16 more than the screen's 64" \
    "$status|$(head -n 1 <<<"$err")"
run fit --screen 64x16 --wrap wrapped.c
check "fit --wrap: the lines" \
    "1|wrapped.c:1:18: warning: \"设置温度。\" wraps to 2 lines, 1 more than the screen's 1" \
    "$status|$(head -n 1 <<<"$err")"

# LVGL's long modes: a label that wraps, ends its last line that fits with three full stops (the
# characters before them left out as far as they must be), cuts the lines past the screen, or
# scrolls one line. preview draws each as the string broken by hand; fit reports only what the
# label cannot show, saying what it shows instead, and nothing of a label that scrolls.
printf 'const char *s = "%s";\n' "温度设置返回确认取消温度" >long.c
while IFS='|' read -r mode shown warning; do
    printf 'const char *s = "%s";\n' "$shown" >shown.c
    check "preview --long-mode $mode: as the label shows it" \
        "$(picture --screen 64x32 --no-wrap shown.c)" "$(picture --screen 64x32 --long-mode "$mode" long.c)"
    run fit --screen 64x32 --long-mode "$mode" long.c
    if [ "$warning" != none ]; then
        check "fit --long-mode $mode: what the label cannot show" \
            "1|long.c:1:18: warning: \"温度设置返回确认取消温度\" wraps to 3 lines, 1 more than the screen's 2$warning" \
            "$status|$(head -n 1 <<<"$err")"
    else
        check "fit --long-mode $mode: a label that shows it all" \
            "0|hzk16tool: 0 of 1 string does not fit the 64x32 screen" "$status|$err"
    fi
done <<'CASES'
wrap|温度设置\n返回确认\n取消温度|
dot|温度设置\n返回...|, which the label leaves out after "..."
clip|温度设置\n返回确认|, which the label cuts off
scroll|温度设置返回确认取消温度|none
CASES
run fit --screen 64x32 --long-mode marquee long.c
check "fit --long-mode of no mode" \
    "2|hzk16tool: --long-mode takes wrap, dot, clip or scroll, not 'marquee'" \
    "$status|$(head -n 1 <<<"$err")"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
