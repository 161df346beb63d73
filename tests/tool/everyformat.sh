#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Every format from every kind of source, at two sizes: a file of records (hzk16, and 12 x 12
# records written by font), a PCF strike, a BDF made from it, a TrueType collection's face with
# bitmap strikes (Zen Hei Sharp), and an outline face (AR PL SungtiL GB). Each format is read back
# and held to another: the binary records are the reference; the C header compiled by gcc gives
# them, the assembler's DB lines hold them, the HZK file read back gives them; the LVGL C font and
# the LVGL binary font hold the same glyphs, and the BDF font read back by FreeType and the u8g2
# font read back give them too, and so does the font for flash read by runtime/hzkfont.c (their
# advances in whole dots).
# Usage: everyformat.sh BUILD_DIR
set -euo pipefail
here=$(realpath "$(dirname "$0")")
source "$here/tooltest.sh"
python=/usr/bin/python3
reader() { "$python" "$here/lvgl/lvglfont.py" "$@"; }
# The records of the assembler's glyphs: each label's DB lines, a line of hexadecimal a record.
asm_records() {
    awk '/^[a-z0-9]+_[0-9A-F]+:$/ { if (record != "") print record; record = ""; next }
        /^ +DB / { sub(/^ +DB +/, ""); n = split($0, bytes, ",");
            for (i = 1; i <= n; ++i) { b = bytes[i]; sub(/H$/, "", b); record = record substr(b, length(b) - 1) } next }
        record != "" { print record; record = "" }' "$1" | tr 'A-F' 'a-f'
}
whole() { reader "$1" | awk '{ split($2, a, "="); $2 = "adv=" int((a[2] + 8) / 16); print }'; }
# The font for flash's reader, as a firmware builds it.
gcc -std=c99 -Wall -Wextra -Werror -pedantic -I"$here/../../runtime" "$here/../../runtime/hzkfont.c" \
    "$here/../runtime/flashglyphs.c" -o flashglyphs
# The records of a binary output, each on a line in hexadecimal, in the order of their codes.
records() {
    "$python" - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
at = 0
size = 32
if data[:4] == b"HZKS":
    size = int.from_bytes(data[6:8], "big")
    at = 8
count = int.from_bytes(data[at:at + 2], "big")
at += 2 + 2 * count
for i in range(count):
    print(data[at + i * size:at + (i + 1) * size].hex())
PY
}

misc=/usr/share/fonts/X11/misc
zenhei=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc
sungti=/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf
text='温度设置确认返回℃'
"$tool" font --font $misc/wenquanyi_9pt.pcf -o hzk12 2>/dev/null
pcf2bdf -o wqy12.bdf $misc/wenquanyi_9pt.pcf
pcf2bdf -o wqy16.bdf $misc/wenquanyi_12pt.pcf

while IFS='|' read -r kind size args; do
    read -ra font <<<"$args"
    what="$kind at $size"
    "$tool" subset "${font[@]}" -f bin -o ref.bin -t "$text"
    reference=$(records ref.bin)
    count=$(wc -l <<<"$reference")

    "$tool" subset "${font[@]}" --name g -o g.h -t "$text"
    cat >main.c <<'C'
#include <stdio.h>
#include "g.h"
int main(void)
{
    unsigned i, j;
    for (i = 0; i < G_COUNT; ++i) {
        for (j = 0; j < G_GLYPH_BYTES; ++j)
            printf("%02x", g_glyphs[i][j]);
        printf("\n");
    }
    return 0;
}
C
    gcc -std=c99 -Wall -Wextra -Werror -pedantic -o main main.c
    check "$what: c, compiled, holds the binary records" "$reference" "$(./main)"

    "$tool" subset "${font[@]}" -f asm -o g.asm -t "$text"
    check "$what: asm's DB lines hold them" "$reference" "$(asm_records g.asm)"

    "$tool" subset "${font[@]}" -f hzk16 -o g.hzk -t "$text"
    "$tool" subset --font g.hzk --size "${size}x$size" -f bin -o back.bin -t "$text"
    check "$what: hzk16 read back gives them" "$reference" "$(records back.bin)"

    "$tool" subset "${font[@]}" -f lvgl -o g.c -t "$text"
    "$tool" subset "${font[@]}" -f lvgl-bin -o g.lvgl -t "$text"
    check "$what: lvgl and lvgl-bin hold the same glyphs, one a character" \
        "$count|$(reader g.c)" "$(reader g.lvgl | wc -l)|$(reader g.lvgl)"

    "$tool" subset "${font[@]}" -f flash -o g.flash -t "$text"
    check "$what: flash read by the firmware's reader gives lvgl's glyphs" "$(whole g.c)" \
        "$(./flashglyphs g.flash | tail -n +2)"

    "$tool" subset "${font[@]}" -f bdf -o g.bdf -t "$text"
    "$tool" subset --font g.bdf -f lvgl -o bdf.c -t "$text"
    check "$what: bdf read back by FreeType gives lvgl's glyphs" "$(whole g.c)" "$(whole bdf.c)"

    "$tool" subset "${font[@]}" -f u8g2 --name g -o u8g2.c -t "$text"
    check "$what: u8g2 read back gives lvgl's glyphs" "$(whole g.c)" "$("$python" \
        "$here/arduino/u8g2font.py" u8g2.c | sed -E 's/ w=([0-9]+) h=([0-9]+) x=(-?[0-9]+) y=(-?[0-9]+) d=(-?[0-9]+)/ adv=\5 box=\1x\2 ofs=\3,\4/')"
done <<CASES
records|16|--font $build/hzk16
records|12|--font hzk12 --size 12x12
PCF|12|--font $misc/wenquanyi_9pt.pcf
PCF|16|--font $misc/wenquanyi_12pt.pcf
BDF|12|--font wqy12.bdf
BDF|16|--font wqy16.bdf
TTF with strikes|12|--font $zenhei --face-index 2 --size 12
TTF with strikes|16|--font $zenhei --face-index 2 --size 16
outline|12|--font $sungti --size 12
outline|16|--font $sungti --size 16
CASES

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
