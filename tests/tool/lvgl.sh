#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The fonts for graphics libraries as firmware uses them: hzk16tool's LVGL C font side by side
# with lv_font_conv's for the same face, size and characters (GNU Unifont's OTF and WenQuanYi Zen
# Hei at 16), read back from both C files; the C font compiled as C99 for LVGL 8 and 9 against a
# stand-in for LVGL's structures, its tables walked as LVGL walks them; LVGL's binary font read
# back; the BDF font read back by FreeType and through bdftopcf, giving the face's own glyphs.
# Usage: lvgl.sh BUILD_DIR LV_FONT_CONV
set -euo pipefail
sources=$(realpath "$(dirname "$0")/lvgl")
lv_font_conv=$(realpath "$2")
source "$(dirname "$0")/tooltest.sh"
if [ ! -x "$lv_font_conv" ]; then
    echo "lvgl.sh: no lv_font_conv at $lv_font_conv: run scripts/bootstrap --peer" >&2
    exit 1
fi
python=/usr/bin/python3
reader() { "$python" "$sources/lvglfont.py" "$@"; }
line_of() { reader --line "$1"; }
vlw() { "$python" "$sources/../arduino/vlwfont.py" "$@"; }

# A firmware's menu strings, and printable ASCII.
printf -v ascii '%b' "$(printf '\\x%02x' $(seq 32 126))"
text="温度设置喷嘴温度: 200℃ 热床: 60℃第一行第二行一二三四五六七八九$ascii"
characters=$("$python" -c 'import sys; print(len(set(sys.argv[1])))' "$text")

unifont=/usr/share/fonts/opentype/unifont/unifont.otf
zenhei=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
# lv_font_conv reads no font collection: Zen Hei's first face, as a font of its own.
"$python" -c "import sys; from fontTools.ttLib import TTCollection
TTCollection(sys.argv[1]).fonts[0].save(sys.argv[2])" "$zenhei" zenhei.ttf
# Noto Sans CJK SC, the collection's third face (PostScript outlines), the same way.
noto=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
"$python" -c "import sys; from fontTools.ttLib import TTCollection
TTCollection(sys.argv[1]).fonts[2].save(sys.argv[2])" "$noto" noto-sc.otf

while IFS='|' read -r name ours theirs; do
    "$tool" subset -f lvgl --ascii --font "$ours" --size 16 -t "$text" -o ours.c
    "$lv_font_conv" --font "$theirs" --size 16 --bpp 1 --no-compress --autohint-off \
        --format lvgl --symbols "$text" -o theirs.c >/dev/null
    # lv_font_conv keeps FreeType's box, blank rows and all (a blank glyph 1 x 1): both read as
    # their ink.
    check "$name: every glyph's box of ink, offsets, advance and dots are lv_font_conv's" \
        "$characters|$(reader --ink theirs.c)" "$(reader ours.c | wc -l)|$(reader --ink ours.c)"
    check "$name: the boxes are cropped to their ink" "$(reader --ink ours.c)" "$(reader ours.c)"
    check "$name: the line is lv_font_conv's, from its glyphs' boxes" "$(line_of theirs.c)" \
        "$(line_of ours.c)"
    # LVGL 6.1 with its fonts' user data and without, 7, 8 and 9.
    for version in 6.1 6.1+user 7.0 8.0 9.0; do
        major=${version%%.*} minor=${version#*.}
        minor=${minor%+user}
        user=()
        [[ $version == *+user ]] && user=(-DLV_USE_USER_DATA=1)
        gcc -std=c99 -Wall -Wextra -Werror -pedantic -DLVGL_VERSION_MAJOR="$major" \
            -DLVGL_VERSION_MINOR="$minor" "${user[@]}" -DLV_LVGL_H_INCLUDE_SIMPLE -DFONT=ours \
            -I"$sources" -o lookup "$sources/lookup.c" ours.c 2>gcc.log && status=0 || status=$?
        check "$name: builds as C99 for LVGL $version" "0 " "$status $(cat gcc.log)"
        check "$name: LVGL $version's walk of its tables gives each glyph" \
            "$(line_of theirs.c) bpp=1
$(reader ours.c)" "$(./lookup)"
    done
    "$tool" subset -f lvgl-bin --ascii --font "$ours" --size 16 -t "$text" -o ours.bin
    check "$name: the binary font read back holds the C font's glyphs" "$(reader ours.c)" \
        "$(reader ours.bin)"
    # The reader of binary fonts, on lv_font_conv's own (whose advances are whole dots).
    "$lv_font_conv" --font "$theirs" --size 16 --bpp 1 --no-compress --autohint-off \
        --format bin --symbols "$text" -o theirs.bin >/dev/null
    check "$name: lv_font_conv's binary font reads as its C font" \
        "$(reader theirs.c | sed 's/adv=[0-9]* //')" "$(reader theirs.bin | sed 's/adv=[0-9]* //')"
done <<CASES
Unifont's OTF|$unifont|$unifont
Zen Hei|$zenhei|zenhei.ttf
CASES

# Levels of ink (--bpp): each pixel's level as lv_font_conv draws it (FreeType's coverage with
# light hinting, shifted down), compressed by default at 2, 3 and 4 bits as lv_font_conv
# compresses (LVGL's run-length coding, rows XORed with the one above), in the C font and the
# binary one. The reader decompresses lv_font_conv's own compressed fonts to its plain ones first.
# From Unifont and Zen Hei every level is lv_font_conv's, from AR PL SungtiL GB at most 2 % of the
# glyphs have a level other. lvgl.h's stand-in walks the plain fonts as LVGL 9 does.
sungti=/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf
while IFS='|' read -r name ours theirs bpps; do
    for bpp in $bpps; do
        at="$name at $bpp bits a pixel"
        "$tool" subset -f lvgl --bpp "$bpp" --ascii --font "$ours" --size 16 -t "$text" -o ours.c
        "$tool" subset -f lvgl-bin --bpp "$bpp" --ascii --font "$ours" --size 16 -t "$text" \
            -o ours.bin
        "$lv_font_conv" --font "$theirs" --size 16 --bpp "$bpp" --format lvgl --symbols "$text" \
            -o theirs.c >/dev/null
        if [ "$bpp" != 3 ]; then
            # Without kerning, which the walk would list after the glyphs (Noto's Latin kerns).
            "$tool" subset -f lvgl --bpp "$bpp" --no-compress --no-kerning --ascii --font "$ours" \
                --size 16 -t "$text" -o plain.c
            "$lv_font_conv" --font "$theirs" --size 16 --bpp "$bpp" --no-compress --format lvgl \
                --symbols "$text" -o theirs-plain.c >/dev/null
            check "$at: lv_font_conv's compressed font reads as its plain one" \
                "$(reader theirs-plain.c)" "$(reader theirs.c)"
            check "$at: ours compressed holds our plain font's glyphs" "$(reader plain.c)" \
                "$(reader ours.c)"
            gcc -std=c99 -Wall -Wextra -Werror -pedantic -DLVGL_VERSION_MAJOR=9 \
                -DLV_LVGL_H_INCLUDE_SIMPLE -DFONT=plain -I"$sources" -o lookup \
                "$sources/lookup.c" plain.c 2>gcc.log && status=0 || status=$?
            check "$at: LVGL 9's walk of the plain font's tables gives each glyph" \
                "0 |$(line_of theirs-plain.c) bpp=$bpp
$(reader plain.c)" "$status $(cat gcc.log)|$(./lookup)"
        fi
        if [[ $name == *SungtiL* ]]; then
            differing=$(diff <(reader --ink theirs.c) <(reader --ink ours.c) | grep -c '^>' || true)
            check "$at: at most 2 % of the glyphs with a level other than lv_font_conv's" \
                "$characters|yes" \
                "$(reader ours.c | wc -l)|$([ $((differing * 50)) -le "$characters" ] && echo yes || echo "no: $differing")"
        else
            check "$at: every glyph's box, place, advance and levels are lv_font_conv's" \
                "$characters|$(reader --ink theirs.c)" "$(reader ours.c | wc -l)|$(reader --ink ours.c)"
        fi
        check "$at: the binary font holds the C font's glyphs" "$(reader ours.c)" \
            "$(reader ours.bin)"
        form=$(grep -o 'bitmap_format = [0-9]' ours.c)
        check "$at: compressed where LVGL decompresses it" \
            "$([[ $bpp == [234] ]] && echo 'bitmap_format = 1' || echo 'bitmap_format = 0')" "$form"
    done
done <<CASES
Unifont's OTF|$unifont|$unifont|2 3 4 8
Zen Hei|$zenhei|zenhei.ttf|2 3 4 8
AR PL SungtiL GB|$sungti|$sungti|4 8
Noto Sans CJK SC|Noto Sans CJK SC|noto-sc.otf|2 3 4 8
CASES
# Each face at the sizes firmware uses: the line (line_height, base_line) from the boxes of the
# font's glyphs as lv_font_conv takes it, in the C font and the binary one, descenders and
# brackets among them; at 4 bits a pixel every glyph's box, place and levels as lv_font_conv
# draws them (PostScript outlines too: Unifont's OTF and Noto Sans CJK are CFF), at 1 bit beside
# lv_font_conv's --autohint-off, whose 1-bit glyphs ours are.
lined="温度设置网络: 20℃ (gjpqy) [返回]"
while IFS='|' read -r name ours theirs sizes; do
    for size in $sizes; do
        for bpp in 1 4; do
            at="$name at $size dots, $bpp bits a pixel"
            [ "$bpp" = 1 ] && hinting=(--autohint-off) || hinting=()
            [ "$bpp" = 1 ] && [ "$size" != 12 ] && [ "$size" != 24 ] && continue
            "$tool" subset -f lvgl --bpp "$bpp" --no-compress --ascii --font "$ours" \
                --size "$size" -t "$lined" -o ours.c
            "$tool" subset -f lvgl-bin --bpp "$bpp" --ascii --font "$ours" --size "$size" \
                -t "$lined" -o ours.bin
            "$lv_font_conv" --font "$theirs" --size "$size" --bpp "$bpp" "${hinting[@]}" \
                --no-compress --format lvgl --symbols "$lined" -o theirs.c >/dev/null
            check "$at: the line is lv_font_conv's" "$(line_of theirs.c)|$(line_of theirs.c)" \
                "$(line_of ours.c)|$(line_of ours.bin)"
            [ "$bpp" = 4 ] && check "$at: every glyph's box, place and levels are lv_font_conv's" \
                "$(reader --ink theirs.c)" "$(reader --ink ours.c)"
        done
    done
done <<CASES
Unifont's OTF|$unifont|$unifont|12 14 16 20 24
Zen Hei|$zenhei|zenhei.ttf|12 14 16 20 24
AR PL SungtiL GB|$sungti|$sungti|12 14 16 20 24
Noto Sans CJK SC|Noto Sans CJK SC|noto-sc.otf|12 14 16 20 24
CASES
# --line-metrics face: the face's own ascender and descender at the size, as FreeType scales them
# (rounded outwards), for a font that shares its baseline with another; a bitmap strike and a file
# of records keep their cell's line either way.
face_line() {
    "$python" - "$1" "$2" <<'PY'
import math, sys
from fontTools.ttLib import TTFont
font, size = TTFont(sys.argv[1]), int(sys.argv[2])
scale = size / font["head"].unitsPerEm
ascent = math.ceil(font["hhea"].ascent * scale)
descent = -math.floor(font["hhea"].descent * scale)
print("line_height=%d base_line=%d" % (ascent + descent, descent))
PY
}
while IFS='|' read -r name font size expected; do
    for form in c:lvgl bin:lvgl-bin; do
        "$tool" subset -f "${form#*:}" --line-metrics face --font "$font" --size "$size" \
            -t "$lined" -o "faced.${form%:*}"
    done
    [ -z "$expected" ] && expected=$(face_line "$font" "$size")
    check "--line-metrics face: $name at $size" "$expected|$expected" \
        "$(line_of faced.c)|$(line_of faced.bin)"
done <<CASES
Noto Sans CJK SC|noto-sc.otf|16|
AR PL SungtiL GB|$sungti|20|
WenQuanYi's 12-pixel strike|/usr/share/fonts/X11/misc/wenquanyi_9pt.pcf|12|line_height=12 base_line=2
CASES
# The whole GB2312 table at 2 bits a pixel, compressed, in one font: each code point maps to its own
# glyph, the same as in a font of a few characters spread over the table (every 97th).
"$python" - <<'PY'
characters = []
for high in range(0xB0, 0xF8):
    for low in range(0xA1, 0xFF):
        try:
            characters.append(bytes([high, low]).decode("gb2312"))
        except UnicodeDecodeError:
            pass
open("table.txt", "w").write("".join(characters))
open("sample.txt", "w").write("".join(characters[::97]))
PY
"$tool" subset -f lvgl --bpp 2 --font "$sungti" --size 16 --missing skip -o table.c table.txt \
    2>/dev/null
"$tool" subset -f lvgl --bpp 2 --font "$sungti" --size 16 --missing skip -o sample.c sample.txt \
    2>/dev/null
reader table.c >table.glyphs
check "the whole table at 2 bits a pixel: each sampled code point's glyph is its own" \
    "6763|70|70" \
    "$(wc -l <table.glyphs | tr -d ' ')|$(reader sample.c | wc -l | tr -d ' ')|$(reader sample.c | grep -cxF -f - table.glyphs)"
# LVGL's own lookup of a code point, as each version walks the maps: every code point of the Basic
# Multilingual Plane finds its glyph (the glyphs in ascending order of code points, ids from 1) or
# none where the font has none, in LVGL 6.1, 7, 8, 9.0 (lists) and 9.3 (tables, which this font has),
# never the glyph of a neighbour.
"$python" -c '
import re, sys
present = [int(m, 16) for m in re.findall(r"^U\+(\w+)", open("table.glyphs").read(), re.M)]
ids = {c: i + 1 for i, c in enumerate(present)}
open("points.txt", "w").write("\n".join("%X" % c for c in range(0x20, 0x10000)))
open("found.txt", "w").write("".join("U+%04X %s\n" % (c, ids.get(c, "none"))
                                     for c in range(0x20, 0x10000)))'
check "the whole table: tables for LVGL 9.3 and later" "yes" \
    "$(grep -q '^#define TABLE_CMAP_TABLES 1$' table.c && grep -q 'CMAP_FORMAT0_FULL' table.c && echo yes)"
for version in 6.1 7.0 8.3 9.0 9.3; do
    gcc -std=c99 -Wall -Wextra -Werror -pedantic -DLVGL_VERSION_MAJOR="${version%.*}" \
        -DLVGL_VERSION_MINOR="${version#*.}" -DLV_LVGL_H_INCLUDE_SIMPLE -DFONT=table \
        -I"$sources" -o lookup "$sources/lookup.c" table.c 2>gcc.log && status=0 || status=$?
    check "the whole table: LVGL $version's lookup finds each code point's own glyph, or none" \
        "0 |$(md5sum <found.txt)" "$status $(cat gcc.log)|$(xargs ./lookup <points.txt | md5sum)"
done
# Drawn on every core or on one, the same font and the same messages in the same order: the table
# with characters the face lacks spread over it, each in a run of a thread of its own.
"$python" -c '
text = open("table.txt").read()
open("spread.txt", "w").write("".join(
    text[i:i + 800] + chr(0x1F600 + i // 800) for i in range(0, len(text), 800)))'
"$tool" subset -f lvgl --bpp 2 --font "$sungti" --size 16 --missing skip --name font -o all.c \
    spread.txt 2>all.err
taskset -c 0 "$tool" subset -f lvgl --bpp 2 --font "$sungti" --size 16 --missing skip \
    --name font -o one.c spread.txt 2>one.err
check "on every core as on one: the same font and messages" \
    "9 warnings|$(md5sum <one.c)|$(cat one.err)" \
    "$(grep -c 'warning: .*has no glyph of .*it is left out' all.err) warnings|$(
        md5sum <all.c)|$(cat all.err)"
# Hinting as lv_font_conv names it: never or always by FreeType's auto-hinter, every level its.
for hinting in --autohint-off --autohint-strong; do
    for face in "$zenhei|zenhei.ttf" "$sungti|$sungti"; do
        "$tool" subset -f lvgl --bpp 4 "$hinting" --ascii --font "${face%%|*}" --size 16 \
            -t "$text" -o hinted.c
        "$lv_font_conv" --font "${face##*|}" --size 16 --bpp 4 "$hinting" --format lvgl \
            --symbols "$text" -o theirs.c >/dev/null
        check "$hinting, $(basename "${face##*|}"): every level is lv_font_conv's" \
            "$(reader --ink theirs.c)" "$(reader --ink hinted.c)"
    done
done
# What a version of LVGL or its configuration cannot draw stops the build with its reason, never a
# wrong or blank glyph: before LVGL 6.1, 8 bits a pixel before LVGL 8, rows compressed without
# their XOR before LVGL 8, a compressed font where lv_conf.h leaves LVGL's decompressor out.
"$tool" subset -f lvgl --bpp 8 -t 温 -o deep.c
"$tool" subset -f lvgl --bpp 4 --no-prefilter -t 温 -o unfiltered.c
"$tool" subset -f lvgl --bpp 4 -t 温 -o packed.c
"$tool" subset -f lvgl --bpp 4 --no-compress -t 温 -o unpacked.c
compressed='#error "this font is compressed: set LV_USE_FONT_COMPRESSED to 1 in lv_conf.h, or write the font with --no-compress"'
while IFS='|' read -r version font setting expected; do
    gcc -std=c99 -DLVGL_VERSION_MAJOR="${version%.*}" -DLVGL_VERSION_MINOR="${version#*.}" \
        $setting -DLV_LVGL_H_INCLUDE_SIMPLE -DFONT=hzk16 -I"$sources" -c -o /dev/null "$font" \
        2>gcc.log && status=0 || status=$?
    [ "$expected" = compressed ] && expected=$compressed
    what="the build stops and says why"
    [ -z "$expected" ] && what="it builds"
    check "LVGL $version $setting, $font: $what" \
        "$([ -n "$expected" ] && echo 1 || echo 0)|$expected" \
        "$([ "$status" -ne 0 ] && echo 1 || echo 0)|$(grep -o '#error .*' gcc.log | head -n 1)"
done <<'CASES'
6.0|ours.c||#error "this font is made for LVGL 6.1 to 9"
7.0|deep.c||#error "LVGL before 8 draws at most 4 bits a pixel: this font has 8"
7.0|unfiltered.c||#error "LVGL before 8 reads a compressed font's rows as XORed: this font's are not (write it without --no-prefilter)"
9.0|packed.c|-DLV_USE_FONT_COMPRESSED=0|compressed
8.3|unfiltered.c|-DLV_USE_FONT_COMPRESSED=0|compressed
9.0|packed.c|-DLV_USE_FONT_COMPRESSED=1|
9.0|unpacked.c|-DLV_USE_FONT_COMPRESSED=0|
CASES
# --fallback names the font LVGL 8.2 and later draw the missing glyphs from; --lv-include the header.
"$tool" subset -f lvgl --fallback menu_fallback --lv-include lvgl.h -t 温 -o fallback.c
printf '#include "lvgl.h"\nconst lv_font_t menu_fallback;\n' >fallback-font.c
for version in 9.0 8.2; do
    gcc -std=c99 -Wall -Wextra -Werror -pedantic -DLVGL_VERSION_MAJOR="${version%.*}" \
        -DLVGL_VERSION_MINOR="${version#*.}" -DFONT=fallback -I"$sources" -o lookup \
        "$sources/lookup.c" fallback.c fallback-font.c 2>gcc.log && status=0 || status=$?
    check "--fallback and --lv-include: builds for LVGL $version" "0 " "$status $(cat gcc.log)"
done
check "--fallback: the font's fallback, its declaration, the header included" \
    '#include "lvgl.h"|LV_FONT_DECLARE(menu_fallback)|    .fallback = &menu_fallback,' \
    "$(grep -m1 '^#include' fallback.c)|$(grep '^LV_FONT_DECLARE' fallback.c)|$(grep '\.fallback = ' fallback.c)"
gcc -std=c99 -DLVGL_VERSION_MAJOR=8 -DLVGL_VERSION_MINOR=1 -I"$sources" -c -o /dev/null \
    fallback.c 2>gcc.log || true
check "--fallback: before LVGL 8.2 the build stops and says why" \
    '#error "a fallback font needs LVGL 8.2 or later"' "$(grep -o '#error .*' gcc.log | head -n 1)"
# Without the prefilter: the same glyphs, the rows coded as they are.
"$tool" subset -f lvgl --bpp 4 --no-prefilter --ascii --font "$zenhei" --size 16 -t "$text" -o raw.c
"$tool" subset -f lvgl --bpp 4 --ascii --font "$zenhei" --size 16 -t "$text" -o ours.c
check "--no-prefilter: the same glyphs, bitmap_format 2" "$(reader ours.c)|bitmap_format = 2" \
    "$(reader raw.c)|$(grep -o 'bitmap_format = [0-9]' raw.c)"
# A bitmap strike's pixels and a file of records' are full or none: the top level.
"$tool" subset -f lvgl -t 啊 -o a1.c
"$tool" subset -f lvgl --bpp 4 -t 啊 -o a4.c
check "from the HZK16 files at 4 bits a pixel: 啊's record, each dot at the top level" \
    "$(reader a1.c | tr '#' f)" "$(reader a4.c)"

# The name, and a font of the default HZK16 files.
"$tool" subset -f lvgl --ascii --name menu_font -t "$text" -o menu.c
gcc -std=c99 -Wall -Wextra -Werror -pedantic -DLV_LVGL_H_INCLUDE_SIMPLE -DFONT=menu_font \
    -I"$sources" -o lookup "$sources/lookup.c" menu.c 2>gcc.log && status=0 || status=$?
check "--name names the font; from the HZK16 files, lines of 16 with the baseline 2 above the bottom" \
    "0 |const lv_font_t menu_font = {|line_height=16 base_line=2 bpp=1" \
    "$status $(cat gcc.log)|$(grep '^const lv_font_t' menu.c)|$(./lookup | head -n 1)"
# 啊 from the font file's own record (B0A1: record 15 x 94), cropped here to its ink, the baseline
# 14 rows from the top.
expected=$("$python" - "$build/hzk16" <<'PY'
import sys
record = open(sys.argv[1], "rb").read()[15 * 94 * 32:][:32]
rows = ["".join("#" if (record[2 * r + c // 8] >> (7 - c % 8)) & 1 else "." for c in range(16))
        for r in range(16)]
inked = [(r, c) for r in range(16) for c in range(16) if rows[r][c] == "#"]
top, bottom = min(r for r, _ in inked), max(r for r, _ in inked)
left, right = min(c for _, c in inked), max(c for _, c in inked)
print("U+554A adv=256 box=%dx%d ofs=%d,%d dots=%s" % (right - left + 1, bottom - top + 1, left,
      14 - (bottom + 1), "/".join(row[left:right + 1] for row in rows[top:bottom + 1])))
PY
)
"$tool" subset -f lvgl -t 啊 -o a.c
check "from the HZK16 files: 啊's glyph is its record, cropped to its ink" "$expected" "$(reader a.c)"

# BDF: read back by FreeType, and as the PCF that bdftopcf makes of it, it gives the C header's
# records, from a face whose baseline is its own (Unifont) and from one whose ink is centred (Zen
# Hei); the header's first comment names the source.
# The BDF holds each glyph as the face has it (advance, box, offsets from the pen): read back by
# FreeType, directly and through bdftopcf, it gives the same LVGL font as the face itself, but for
# the advances, which BDF keeps in whole dots (LVGL rounds them so).
whole() { reader "$1" | awk '{ split($2, a, "="); $2 = "adv=" int((a[2] + 8) / 16); print }'; }
for face in "$unifont" "$zenhei" /usr/share/fonts/X11/misc/wenquanyi_9pt.pcf; do
    size=16
    [[ $face == *wenquanyi* ]] && size=12
    "$tool" subset -f bdf --ascii --font "$face" --size $size -t "$text" -o font.bdf 2>/dev/null
    "$tool" subset -f lvgl --ascii --font "$face" --size $size -t "$text" -o direct.c 2>/dev/null
    "$tool" subset -f lvgl --ascii --font font.bdf -t "$text" -o bdf.c
    bdftopcf -o font.pcf font.bdf
    "$tool" subset -f lvgl --ascii --font font.pcf -t "$text" -o pcf.c
    check "$(basename "$face"): the BDF through FreeType gives the face's own glyphs" \
        "$(whole direct.c)" "$(whole bdf.c)"
    check "$(basename "$face"): the BDF through bdftopcf gives them too" \
        "$(whole direct.c)" "$(whole pcf.c)"
done
# A bitmap strike's glyphs keep its own advance, box and offsets, as pcf2bdf shows the face: W is
# 10 dots wide and ° 5 in WenQuanYi's 12-pixel strike, not a half cell; nothing is cut.
wqy12=/usr/share/fonts/X11/misc/wenquanyi_9pt.pcf
metrics() { grep -A4 -E "^ENCODING ($(printf '%d|' 87 176 28201 109)0)$" "$1" | grep -E '^(ENCODING|DWIDTH|BBX)' | tr '\n' ' '; }
pcf2bdf -o strike.bdf "$wqy12"
"$tool" subset -f bdf --ascii --font "$wqy12" --size 12 -t W°温m -o ours.bdf 2>bdf.err
check "bdf from a strike: each glyph's metrics as pcf2bdf gives the face's, no warning" \
    "$(metrics strike.bdf)|" "$(metrics ours.bdf)|$(cat bdf.err)"
"$tool" subset -f lvgl --ascii --font "$wqy12" --size 12 -t W温 -o strike.c
check "lvgl from a strike: each glyph's advance is the strike's own" \
    "U+0057 adv=160|U+6E29 adv=192" "$(reader strike.c | cut -d' ' -f1,2 | tr '\n' '|' | sed 's/|$//')"
# fit -f lvgl measures a string as LVGL places it: the sum of the font's advances, each rounded to
# whole dots as LVGL rounds adv_w; preview -f lvgl draws that width, and cells measure wider.
line='裝載耗材後,點擊按鈕開始打印'
"$tool" subset -f lvgl --ascii --font "$zenhei" --size 24 -t "$line" -o line.c
sum=$(reader line.c | "$python" -c '
import sys
advance = {}
for row in sys.stdin:
    point, adv = row.split()[:2]
    advance[chr(int(point[2:], 16))] = (int(adv[4:]) + 8) // 16
print(sum(advance[c] for c in sys.argv[1]))' "$line")
status=0
"$tool" fit -f lvgl --font "$zenhei" --size 24 --screen 280x24 -t "$line" 2>fit.err || status=$?
"$tool" preview -f lvgl --no-wrap --font "$zenhei" --size 24 --screen 280x24 -t "$line" \
    >/dev/null 2>preview.err
"$tool" fit --font "$zenhei" --size 24 --screen 320x24 -t "$line" 2>cells.err || true
check "fit -f lvgl: LVGL's rounded advances, the width preview -f lvgl draws; cells are wider" \
    "1|\"$line\" is $sum dots wide, $((sum - 280)) more than the screen's 280|it overflows it by $((sum - 280)) dots to the right|is 324 dots wide" \
    "$status|$(head -n 1 fit.err | sed 's/^<command-line>:1:1: warning: //')|$(sed 's/.*: it/it/' preview.err)|$(grep -o 'is 324 dots wide' cells.err)"

# Fonts keyed by code point take every character the face has; those keyed by code only those with
# a code.
"$tool" subset -f lvgl --font "$unifont" --size 16 -t € -o euro.c
"$tool" subset -f bdf --font "$unifont" --size 16 -t € -o euro.bdf
status=0
"$tool" subset --font "$unifont" --size 16 -t € -o euro.h 2>euro.err || status=$?
check "€ from a face: in lvgl and bdf, and refused with its reason in c" \
    "U+20AC|ENCODING 8364|1|<command-line>:1:1: error: '€' (U+20AC) has no code page 936 code" \
    "$(reader euro.c | cut -d' ' -f1)|$(grep -m1 '^ENCODING' euro.bdf)|$status|$(cat euro.err)"
"$tool" subset -f bdf --ascii --font "$unifont" --size 16 -t "温A " -o font.bdf
check "bdf: the font's name (from -o's), size, the ascent and descent of its glyphs' boxes; a glyph's advance and box from the pen" \
    'FONT -hzk16tool-font-Medium-R-Normal--16-160-75-75-P-107-ISO10646-1|SIZE 16 75 75|CHARSET_REGISTRY "ISO10646"|CHARSET_ENCODING "1"|FONT_ASCENT 13|FONT_DESCENT 1|CHARS 3|ENCODING 32|DWIDTH 8 0|BBX 0 0 0 0|ENCODING 28201|DWIDTH 16 0|BBX 15 14 0 -1|' \
    "$(grep -E '^(FONT |SIZE|CHARSET_|FONT_ASCENT|FONT_DESCENT|CHARS)' font.bdf | tr '\n' '|')$(grep -A3 -E 'ENCODING (28201|32)$' font.bdf | grep -E '^(ENCODING|DWIDTH|BBX)' | tr '\n' '|')"

# preview -f lvgl places each glyph as LVGL does, by its advance (rounded to whole dots) and its
# offsets from the pen and the line's base line (j reaches a dot left of its pen): drawn here
# from the LVGL font of the same run, in the terminal's half blocks.
"$tool" subset -f lvgl --ascii --font "$zenhei" --size 16 -t 'Wij 温' -o wil.c
drawn=$(reader wil.c | "$python" -c '
import re, sys
glyphs = [re.match(r"U\+(\w+) adv=(\d+) box=(\d+)x(\d+) ofs=(-?\d+),(-?\d+) dots=(.*)", l).groups()
          for l in sys.stdin.read().splitlines()]
order = {int(g[0], 16): g for g in glyphs}
text, height, base = "Wij 温", 16, 3
width = 64
dots = [[0] * width for _ in range(height)]
pen = 0
for c in text:
    _, adv, w, h, x, y, rows = order[ord(c)]
    w, h, x, y = int(w), int(h), int(x), int(y)
    top = height - base - y - h
    for r, row in enumerate(rows.split("/") if h else []):
        for k, dot in enumerate(row):
            if dot == "#":
                dots[top + r][pen + x + k] = 1
    pen += (int(adv) + 8) // 16
blocks = " ▀▄█"
for r in range(0, height, 2):
    print("".join(blocks[dots[r][x] | 2 * dots[r + 1][x]] for x in range(width)).rstrip())
')
run preview -f lvgl --font "$zenhei" --size 16 -t 'Wij 温'
check "preview -f lvgl: each glyph by its advance and offsets, as LVGL places it" "0|$drawn|" \
    "$status|$out|$err"
run preview -f lvgl --scan page -t 温
check "wrong: preview -f lvgl with a scan (a display names its panel alone)" \
    "2|hzk16tool: the lvgl format orders the dots as its readers do: it takes no --scan, --reverse-bits or --invert" \
    "$status|$(head -n 1 <<<"$err")"

# --range names code points as lv_font_conv's option does: the same font as a text of the same
# characters, in every format; ASCII with --ascii; a code point the font lacks named by it.
for format in lvgl bdf c; do
    "$tool" subset -f $format --name font --ascii --font "$unifont" --size 16 \
        --range 0x41-0x43,0x6E29,20320 -o range.out
    "$tool" subset -f $format --name font --ascii --font "$unifont" --size 16 -t 'ABC温你' \
        -o text.out
    check "--range in $format: the font of the same characters from a text" \
        "$(md5sum <text.out)" "$(md5sum <range.out)"
done
run subset -f text -r 0x30-0x32,0x6E29
check "--range without --ascii: taken whole, its ASCII too" "0|012温|" "$status|$out|$err"
run fit --screen 16x16 -r 0x4E00-0x4E09 --glyphs '温度设置返回确认取消' -t '温'
check "fit: a range and a list of glyphs held, never measured" \
    "0|hzk16tool: 0 of 1 string does not fit the 16x16 screen" "$status|$err"
run subset -r 0x4E00-0x4E02 -o range.h
check "--range: a character without a glyph named by the range, no place" \
    "1|--range 0x4E00-0x4E02: error: '丂' (U+4E02) has no GB2312 code; code page 936 has it (8140H), and a font of the whole code page (--font) serves it|" \
    "$status|$err|$(ls range.h 2>/dev/null || true)"

# Several faces in one font: each glyph from the first that has it (温 and A from AR PL SungtiL GB,
# € from Unifont, which SungtiL lacks), in lvgl and in bdf; a character none has names them all.
"$tool" subset -f lvgl --ascii --font "$sungti" --font "$unifont" --size 16 -t '温A€' -o chain.c
"$tool" subset -f lvgl --ascii --font "$sungti" --size 16 -t '温A' -o first.c
"$tool" subset -f lvgl --font "$unifont" --size 16 -t '€' -o second.c
check "--font twice: each glyph from the first face that has it" \
    "$( (reader first.c && reader second.c) | sort)" "$(reader chain.c | sort)"
"$tool" subset -f bdf --ascii --font "$sungti" --font "$unifont" --size 16 -t '温A€' -o chain.bdf
check "--font twice in bdf: € is Unifont's glyph" \
    "$(grep -A9 '^ENCODING 8364$' euro.bdf | grep -v '^ENCODING')" \
    "$(grep -A9 '^ENCODING 8364$' chain.bdf | grep -v '^ENCODING')"
run subset -f lvgl --font "$sungti" --font "$zenhei" --size 16 -t '😀' -o none.c
check "--font twice: a character neither face has" \
    "1|<command-line>:1:1: error: the font file '$sungti' has no glyph of '😀' (U+1F600), nor do the fonts after it|" \
    "$status|$err|$(ls none.c 2>/dev/null || true)"
# A glyph without a dot, for a character drawn with ink, is passed over for the next face whose
# glyph has dots, and the warning says so (WenQuanYi Micro Hei's ℃ is an empty outline: here a
# face made for the test whose ℃ and space are empty and whose 温 is a square); a space keeps its
# blank glyph; where no later face has dots, the warning names the face the blank one is from.
"$python" - <<'PY'
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
def glyph(square):
    pen = TTGlyphPen(None)
    if square:
        pen.moveTo((100, 0)); pen.lineTo((100, 800)); pen.lineTo((900, 800)); pen.lineTo((900, 0))
        pen.closePath()
    return pen.glyph()
for name in ("hollow", "hollower"):
    font = FontBuilder(1000, isTTF=True)
    font.setupGlyphOrder([".notdef", "space", "degree", "wen"])
    font.setupCharacterMap({0x20: "space", 0x2103: "degree", 0x6E29: "wen"})
    font.setupGlyf({".notdef": glyph(False), "space": glyph(False), "degree": glyph(False),
                    "wen": glyph(True)})
    font.setupHorizontalMetrics({g: (1000, 0) for g in (".notdef", "space", "degree", "wen")})
    font.setupHorizontalHeader(ascent=880, descent=-120)
    font.setupNameTable({"familyName": name, "styleName": "Regular"})
    font.setupOS2(sTypoAscender=880, sTypoDescender=-120, usWinAscent=880, usWinDescent=120)
    font.setupPost()
    font.save(name + ".ttf")
PY
run subset -f vlw --ascii --size 20 --font hollow.ttf --font "$zenhei" -t '℃ 温' -o taken.vlw
"$tool" subset -f vlw --font "$zenhei" --size 20 -t '℃' -o own.vlw
"$tool" subset -f vlw --ascii --font hollow.ttf --size 20 -t ' 温' -o square.vlw
check "a blank glyph passed over for the next face's: its warning, and the next face's glyph" \
    "0|<command-line>:1:1: warning: the glyph of '℃' (U+2103, code A1E6H) in the font file 'hollow.ttf' has no dot: it is taken from the font file '$zenhei', whose glyph has dots|$(vlw own.vlw | grep U+2103)|$(vlw square.vlw | grep -v U+2103)" \
    "$status|$err|$(vlw taken.vlw | grep U+2103)|$(vlw taken.vlw | grep -v U+2103)"
# preview -f vlw draws a space as TFT_eSPI does, (ascent + descent) * 2 / 7 of the header's line
# (3 dots here), whatever the face's space (a whole em, as lvgl draws it).
gap() { "$tool" preview "$@" -t '温 温' | sed -n 2p | sed 's/^ *//; s/ *$//' | tr -d '█▀▄' | wc -m; }
"$tool" subset -f vlw --ascii --font hollow.ttf --size 16 -t '温 温' -o spaced.vlw
check "preview -f vlw: a space of 2/7 of the line, as TFT_eSPI draws it" \
    "$("$python" -c '
import re, subprocess, sys
run = lambda *a: subprocess.run(["/usr/bin/python3", sys.argv[1]] + list(a), capture_output=True, text=True).stdout
header, glyphs = run("--header", "spaced.vlw"), run("spaced.vlw")
ascent, descent = (int(re.search(k + r"=(\d+)", header).group(1)) for k in ("ascent", "descent"))
wen = [l for l in glyphs.splitlines() if l.startswith("U+6E29")][0]
advance, width = int(re.search(r"adv=(\d+)", wen).group(1)), int(re.search(r"box=(\d+)x", wen).group(1))
print(advance - width + (ascent + descent) * 2 // 7 + 1, advance - width + advance + 1)' "$sources/../arduino/vlwfont.py")" \
    "$(gap -f vlw --font hollow.ttf --size 16) $(gap -f lvgl --font hollow.ttf --size 16)"
# The fonts built for LVGL read as fonts, as the firmware reads them: preview from the binary font
# and from the C font (plain at 1 bit a pixel, compressed at 4) is the face's picture, as it is
# from lv_font_conv's C font of the same glyphs; fit gives the face's measure, show lists the
# glyph, and a character a font lacks is an error, as missing on the device; a damaged font names
# why.
for bpp in 1 4; do
    hinting=()
    [ "$bpp" = 1 ] && hinting=(--autohint-off)
    "$tool" preview -f lvgl --bpp "$bpp" "${hinting[@]}" --no-kerning --font "$zenhei" --size 20 \
        --screen 128x32 -t '温度 25℃' -o face.png
    "$lv_font_conv" --font zenhei.ttf --size 20 --bpp "$bpp" "${hinting[@]}" --no-kerning \
        --format lvgl --symbols '温度设置 25℃' --lv-include lvgl.h -o peer.c >/dev/null
    for built in built.bin:lvgl-bin built.c:lvgl peer.c:; do
        file=${built%%:*}
        format=${built#*:}
        [ -z "$format" ] || "$tool" subset -f "$format" --bpp "$bpp" "${hinting[@]}" --no-kerning \
            --ascii --font "$zenhei" --size 20 -t '温度设置 25℃' -o "$file"
        run preview -f lvgl --bpp "$bpp" --no-kerning --font "$file" --screen 128x32 \
            -t '温度 25℃' -o built.png
        check "preview --font $file at $bpp bits a pixel: the face's picture" "0|" \
            "$status|$(cmp built.png face.png)"
    done
done
# Their kerning read as LVGL kerns: in pairs of glyphs for a few, in classes for many, from the C
# font and the binary one alike, the picture the face's kerning gives.
latin=$(printf '%b' "$(printf '\\U%08x' $(seq 32 126) $(seq 192 382))")
kerned='AVAWTo Ty LT P. r, Yo Ŵá'
for set in "pairs|0|AVAWTo Ty LT P. r, Yo Ŵá" "classes|1|$latin"; do
    IFS='|' read -r kind classes characters <<<"$set"
    "$tool" preview -f lvgl --bpp 4 --font "$dejavu" --size 16 --screen 240x20 -t "$kerned" \
        -o face.png
    for built in kerned.c:lvgl kerned.bin:lvgl-bin; do
        "$tool" subset -f "${built#*:}" --bpp 4 --ascii --font "$dejavu" --size 16 -t "$characters" \
            -o "${built%%:*}"
        run preview -f lvgl --bpp 4 --font "${built%%:*}" --screen 240x20 -t "$kerned" \
            -o built.png
        check "the kerning of ${built%%:*} in $kind: the face's picture" "0||$classes" \
            "$status|$(cmp built.png face.png)|$(grep -o 'kern_classes = [01]' kerned.c | tr -dc 01)"
    done
done
run fit -f lvgl --no-kerning --font "$zenhei" --size 20 --screen 60x40 -t '温度设置 25℃'
face=$status$err
for built in built.bin:binary built.c:C; do
    file=${built%%:*}
    run fit -f lvgl --no-kerning --font "$file" --screen 60x40 -t '温度设置 25℃'
    check "fit --font $file: the face's measure" "$face" "$status$err"
    run preview -f lvgl --font "$file" -t '北京温度'
    check "preview from $file: the characters it lacks" \
        "1|<command-line>:1:1: error: the font file '$file' has no glyph of '北' (U+5317, code B1B1H)
<command-line>:1:4: error: the font file '$file' has no glyph of '京' (U+4EAC, code BEA9H)" \
        "$status|$err"
    run show --font "$file" 温
    check "show --font $file: where the glyph comes from" \
        "0|From: U+6E29 in an LVGL ${built#*:} font of 8 glyphs" "$status|$(grep '^From' <<<"$out")"
done
head -c 100 built.bin >cut.bin
sed '/lv_font_t built = {/,$d' built.c >cut.c
sed 's/lv_font_t built = {/lv_font_x built = {/' built.c >unnamed.c
sed 's/\.bpp = 4/.bpp = 5/' built.c >deep.c
while IFS='|' read -r file why; do
    run preview -f lvgl --font "$file" -t 温
    check "a damaged LVGL font: $file" \
        "1|hzk16tool: error: cannot read the font file '$file': $why" "$status|$err"
done <<'DAMAGED'
cut.bin|it begins as an LVGL binary font does, but its loca table is damaged
cut.c|it names LVGL's font types, but it cannot be read as LVGL 9 compiles it: line 162: its #if is not ended
unnamed.c|it names LVGL's font types, but it declares no lv_font_t with its descriptor
deep.c|it names LVGL's font types, but its bpp is none that LVGL draws
DAMAGED
# A label of dots needs the full stop's glyph where it cuts a string: fit says so at the string.
printf 'const char *s = "%s";\n' "温温温温温温温温温温" >dots.c
run fit -f lvgl --font hollow.ttf --size 16 --screen 32x16 --long-mode dot dots.c
check "fit --long-mode dot: a font without a full stop" \
    "1|dots.c:1:18: error: \"温温温温温温温温温温\" is cut with \"...\", but the font has no glyph of '.'
dots.c:1:18: warning: \"温温温温温温温温温温\" wraps to 5 lines, 4 more than the screen's 1, which the label leaves out after \"...\"" \
    "$status|$(head -n 2 <<<"$err")"
for fonts in "hollow.ttf" "hollow.ttf hollower.ttf"; do
    read -ra words <<<"${fonts// / --font }"
    run subset -f lvgl --font "${words[@]}" --size 20 -t '℃' -o blank.c
    later=
    [ "$fonts" != hollow.ttf ] && later=", nor has any font after it one with dots"
    check "a blank glyph no later face has dots for (--font $fonts): kept, and said once" \
        "0|<command-line>:1:1: warning: the glyph of '℃' (U+2103, code A1E6H) in the font file 'hollow.ttf' has no dot$later|U+2103 box=0x0" \
        "$status|$err|$(reader blank.c | grep -o 'U+2103\|box=0x0' | paste -sd' ')"
done

# Each face at its own size and face index: --size and --face-index after the second --font (or
# a later one) are that face's alone; before it, every face's that has none of its own.
"$tool" subset -f lvgl --ascii --font "$dejavu" --size 16 --font "$zenhei" --face-index 1 \
    --size 24 -t 'A温' -o own.c
"$tool" subset -f lvgl --font "$zenhei" --face-index 1 --size 24 -t '温' -o mono.c
"$tool" subset -f lvgl --ascii --font "$dejavu" --size 16 -t 'A' -o latin.c
check "--font twice: each face at its own --size and --face-index" \
    "$( (reader latin.c && reader mono.c) | sort)|DejaVu Serif (Book) at 16 pixels, else WenQuanYi Zen Hei Mono at 24 pixels" \
    "$(reader own.c | sort)|$(head -n 3 own.c | tr -d '\n' | grep -o 'DejaVu.* at 24 pixels' | sed 's/ \* / /g')"
run subset -f lvgl --face-index 1 --font "$zenhei" --font "$dejavu" -t '温' -o own.c
check "--face-index before the second --font: every face's" \
    "1|hzk16tool: error: cannot read the font file '$dejavu': it has no face 1" "$status|$err"

# Kerning as lv_font_conv takes it from DejaVu Serif's GPOS kern feature: pairs of glyph ids for
# ASCII, classes of them with Latin-1 and Latin Extended-A, where those take fewer bytes; at 64
# pixels a value past 7.5 dots gives a kern_scale above 16. The reader reads lv_font_conv's C font
# as its binary one; ours are the same, and LVGL's walk of the C font's tables agrees in LVGL 6.1
# to 9.
while IFS='|' read -r range size bpp table pairs scale; do
    at="kerning, $range at $size"
    "$lv_font_conv" --font "$dejavu" --size "$size" --bpp "$bpp" -r "$range" --format lvgl \
        -o theirs.c >/dev/null
    "$lv_font_conv" --font "$dejavu" --size "$size" --bpp "$bpp" -r "$range" --format bin \
        -o theirs.bin >/dev/null
    check "$at: lv_font_conv's binary font kerns as its C font" \
        "$(reader --kerning theirs.c)" "$(reader --kerning theirs.bin)"
    "$tool" subset -f lvgl --ascii --font "$dejavu" --size "$size" --bpp "$bpp" -r "$range" \
        --name ours -o ours.c 2>/dev/null
    "$tool" subset -f lvgl-bin --ascii --font "$dejavu" --size "$size" --bpp "$bpp" -r "$range" \
        -o ours.bin 2>/dev/null
    check "$at: $table, each pair kerned as lv_font_conv's font kerns it, C and binary" \
        "$pairs|$scale|$table|$(reader --kerning theirs.c)|$(reader --kerning theirs.c)" \
        "$(reader --kerning ours.c | wc -l)|$(grep -o 'kern_scale = [0-9]*' ours.c)|$(
            grep -c '_kern_class_values\[\]' ours.c | sed 's/^1$/classes/;s/^0$/pairs/')|$(
            reader --kerning ours.c)|$(reader --kerning ours.bin)"
    for version in 6.1 7.0 8.0 9.0; do
        gcc -std=c99 -Wall -Wextra -Werror -pedantic -DLVGL_VERSION_MAJOR="${version%.*}" \
            -DLVGL_VERSION_MINOR="${version#*.}" -DLV_LVGL_H_INCLUDE_SIMPLE -DFONT=ours \
            -I"$sources" -o lookup "$sources/lookup.c" ours.c 2>gcc.log && status=0 || status=$?
        check "$at: LVGL $version's walk of the kerning" "0 |$(reader --kerning ours.c)" \
            "$status $(cat gcc.log)|$(./lookup | grep ' kern=')"
    done
done <<EOF
0x20-0x7E|16|4|pairs|171|kern_scale = 16
0x20-0x17F|16|2|classes|1084|kern_scale = 16
0x20-0x7E|64|1|pairs|171|kern_scale = 28
EOF
"$tool" subset -f lvgl --ascii --font "$dejavu" --size 16 -r 0x20-0x7E --no-kerning -o none.c
check "--no-kerning: no kerning" ".kern_dsc = NULL,|" \
    "$(grep -o '\.kern_dsc = .*' none.c)|$(reader --kerning none.c)"
# Merged faces kern each its own glyphs alone: A, V, T and o from DejaVu Serif, 温 and 度 from Zen
# Hei, as lv_font_conv's font of the two faces has it.
"$tool" subset -f lvgl --ascii --font "$dejavu" --font "$zenhei" --size 16 -t 'AVTo温度' -o ours.c
"$lv_font_conv" --font "$dejavu" --symbols AVTo --font zenhei.ttf --symbols 温度 --size 16 \
    --bpp 1 --format lvgl -o theirs.c >/dev/null
check "--font twice: each face's kerning between its own glyphs" \
    "U+0041 U+0054 kern=-14
U+0041 U+0056 kern=-13
U+0054 U+0041 kern=-14
U+0054 U+0054 kern=5
U+0054 U+006F kern=-20
U+0056 U+0041 kern=-17
U+0056 U+006F kern=-23|$(reader --kerning theirs.c)" "$(reader --kerning ours.c)|$(reader --kerning ours.c)"

# fit and preview place the glyphs as LVGL does, on the font's line, each pair's kerning added to
# the first one's advance before it is rounded (the font's own kerning, as the reader reads it); at
# 4 bits a pixel preview draws each dot's level as a shade, by the quarter of full ink it reaches.
"$tool" subset -f lvgl --ascii --font "$dejavu" --font "$zenhei" --size 16 --bpp 4 -t 'AVAV温' \
    -o placed.c
drawn=$( (reader placed.c && reader --kerning placed.c) | "$python" -c '
import re, sys
height, base = (int(n) for n in re.findall(r"\d+", sys.argv[1]))
glyphs, kerning = {}, {}
for line in sys.stdin.read().splitlines():
    g = re.match(r"U\+(\w+) adv=(\d+) box=(\d+)x(\d+) ofs=(-?\d+),(-?\d+) dots=(.*)", line)
    k = re.match(r"U\+(\w+) U\+(\w+) kern=(-?\d+)", line)
    if g:
        glyphs[int(g.group(1), 16)] = g.groups()[1:]
    else:
        kerning[(int(k.group(1), 16), int(k.group(2), 16))] = int(k.group(3))
text = "AVAV温"
dots = [[0] * 80 for _ in range(height)]
pen = 0
for i, c in enumerate(text):
    adv, w, h, x, y, rows = glyphs[ord(c)]
    w, h, x, y = int(w), int(h), int(x), int(y)
    top = height - base - y - h
    for r, row in enumerate(rows.split("/") if h else []):
        for k, dot in enumerate(row):
            if dot != "." and 0 <= top + r < height:
                dots[top + r][pen + x + k] = int(dot, 16)
    after = ord(text[i + 1]) if i + 1 < len(text) else None
    pen += (int(adv) + kerning.get((ord(c), after), 0) + 8) >> 4
shades = [" ", "░", "▒", "▓", "█"]
for row in dots:
    print("".join(shades[(level * 4 + 14) // 15] for level in row[:pen]).rstrip())
' "$(line_of placed.c)")
run preview -f lvgl --bpp 4 --font "$dejavu" --font "$zenhei" --size 16 -t 'AVAV温'
check "preview -f lvgl --bpp 4: the pairs kerned, each dot's level a shade" "0|$drawn|" \
    "$status|$out|$err"
run preview -f lvgl --bpp 4 --font "$dejavu" --font "$zenhei" --size 16 -t 'AVAV温' -o placed.png
check "preview -f lvgl --bpp 4 -o: a picture of 8 bits a pixel" \
    "0|PNG image data, 244 x $((4 * $(line_of placed.c | grep -o '[0-9]*' | head -n 1))), 8-bit colormap" \
    "$status|$(file -b placed.png | cut -d, -f1-3)"
while IFS='|' read -r format option width; do
    run fit -f "$format" $option --font "$dejavu" --font "$zenhei" --size 16 --screen 20x16 \
        -t 'AVAV温'
    check "fit -f $format $option: the pairs kerned as LVGL kerns them" "1||<command-line>:1:1: warning: \"AVAV温\" is $width dots wide, $((width - 20)) more than the screen's 20
hzk16tool: 1 of 1 string does not fit the 20x16 screen" "$status|$out|$err"
done <<EOF
lvgl||61
lvgl-bin||61
lvgl|--no-kerning|64
bdf||64
EOF
# A face's lines are those of its glyphs' boxes: Zen Hei's at 16 are 17 dots high (its brackets
# reach a row below the cell), so a screen 32 dots high holds one of them, where it holds two
# cells; preview draws the lines so and says what passes the edge.
printf 'const char *s = "温度\\n（设置）";\n' >lines.c
run fit -f lvgl --font "$zenhei" --size 16 --screen 64x32 lines.c
check "fit -f lvgl: a screen's lines of the font's line" \
    '1||lines.c:1:18: warning: "温度\n（设置）" has 2 lines, 1 more than the screen'"'"'s 1
hzk16tool: 1 of 1 string does not fit the 64x32 screen' "$status|$out|$err"
run fit --font "$zenhei" --size 16 --screen 64x32 lines.c
check "fit: a screen's lines of cells" \
    "0||hzk16tool: 0 of 1 string does not fit the 64x32 screen" "$status|$out|$err"
run preview -f lvgl --font "$zenhei" --size 16 --screen 64x32 lines.c
check "preview -f lvgl: the lines 17 dots apart, passing the screen by 2" \
    "0|lines.c:1:18: warning: the string does not fit the 64x32 screen: it overflows it by 2 dots below" \
    "$status|$err"

# The LVGL guide's Makefile: make builds the font from the sources' strings and compiles it, does
# nothing more until a string changes, then makes the font again with the new character.
mkdir -p project/src/ui project/fonts project/build
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf project/fonts/
printf '%s\n' 'const char *title = "Temp 温度";' >project/src/ui/menu.c
cat >project/Makefile <<MAKEFILE
CFLAGS := -std=c99 -Wall -Werror -DLV_LVGL_H_INCLUDE_SIMPLE -I$sources
UI_SOURCES := \$(wildcard src/ui/*.c)

build/menu_font.c: \$(UI_SOURCES)
	hzk16tool subset -f lvgl --bpp 4 --ascii --font fonts/DejaVuSans.ttf \\
	    --font /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc --size 16 \\
	    --name menu_font -o \$@ \$^

firmware.a: \$(UI_SOURCES:.c=.o) build/menu_font.o
	ar rc \$@ \$^
MAKEFILE
export PATH="$(dirname "$tool"):$PATH"
make -C project -s firmware.a >make.log 2>&1 && status=0 || status=$?
check "make: the font from the sources' strings, compiled" "0 | Temp度温" \
    "$status $(cat make.log)|$(reader project/build/menu_font.c | cut -d' ' -f1 | "$python" -c '
import sys; print("".join(chr(int(l[2:], 16)) for l in sys.stdin.read().split()))')"
make -C project firmware.a 2>&1 | grep -c "hzk16tool" >made.count || true
check "make again: nothing to make" "0" "$(cat made.count)"
sleep 1
printf '%s\n' 'const char *title = "Temp 湿度";' >project/src/ui/menu.c
make -C project -s firmware.a >make.log 2>&1 && status=0 || status=$?
check "make after a string changed: the font again, with the new character" "0 | Temp度湿" \
    "$status $(cat make.log)|$(reader project/build/menu_font.c | cut -d' ' -f1 | "$python" -c '
import sys; print("".join(chr(int(l[2:], 16)) for l in sys.stdin.read().split()))')"

# -f text and -f ranges: the characters the inputs use, as lv_font_conv takes them; its fonts of
# them hold the characters of ours.
run subset -f text --ascii -t 'CBA温 度' -t 'D温'
check "-f text: each character once, in order of code points, on one line" "0| ABCD度温|" \
    "$status|$out|$err"
run subset -f ranges --ascii -t 'CBA温 度' -t 'D温' -r 0x4E00-0x4E02
check "-f ranges: runs of three or more as ranges" "0|0x20,0x41-0x44,0x4E00-0x4E02,0x5EA6,0x6E29|" \
    "$status|$out|$err"
"$tool" subset -f lvgl --ascii --font "$unifont" --size 16 -t "$text" -o ours.c
"$lv_font_conv" --font "$unifont" --size 16 --bpp 1 --format lvgl -o symbols.c >/dev/null \
    --symbols "$("$tool" subset -f text --ascii -t "$text")"
"$lv_font_conv" --font "$unifont" --size 16 --bpp 1 --format lvgl -o ranges.c >/dev/null \
    -r "$("$tool" subset -f ranges --ascii -t "$text")"
check "-f text and -f ranges: lv_font_conv's fonts of them hold our font's characters" \
    "$(reader ours.c | cut -d' ' -f1)|$(reader ours.c | cut -d' ' -f1)" \
    "$(reader symbols.c | cut -d' ' -f1)|$(reader ranges.c | cut -d' ' -f1)"

# What an option does not apply to is a usage error that says so.
while IFS='|' read -r what message args; do
    read -ra words <<<"$args"
    run "${words[@]}"
    check "wrong: $what" "2|hzk16tool: $message" "$status|$(head -n 1 <<<"$err")"
done <<'CASES'
lvgl with a display|the lvgl format orders the dots as its readers do: it takes no --display, --scan, --reverse-bits or --invert|subset -f lvgl --display ssd1306 -t 温
bdf with a scan|the bdf format orders the dots as its readers do: it takes no --display, --scan, --reverse-bits or --invert|subset -f bdf --scan page -t 温
lvgl with a storage|the lvgl format places its tables as its readers do: it takes no --storage|subset -f lvgl --storage PROGMEM -t 温
fit with a format of no glyphs|the text format holds no glyphs to measure or draw with: name one that does|fit -f text --screen 128x64 -t 温
text with a display|the text format holds no dots: it takes no --display, --scan, --reverse-bits or --invert|subset -f text --display ssd1306 -t 温
a fallback for a format that has none|--fallback and --lv-include are for the lvgl format's C font|subset -f lvgl-bin --fallback lv_font_montserrat_16 -t 温 -o x.bin
a fallback that names no font|--fallback: '9lives' cannot name an LVGL font|subset -f lvgl --fallback 9lives -t 温
a range that runs backwards|--range: '0x7E-0x20' ends before it begins|subset -f lvgl --range 0x20,0x7E-0x20 -o x.c
a range past the last code point|--range: '0x110000' reaches past U+10FFFF, the last code point|subset -f lvgl --range 0x110000 -o x.c
a range that is none|--range: 'zz' is no code point and no range of them (0x4E00, 0x20-0x7E, 20320)|subset -f lvgl --range zz -o x.c
a depth LVGL has no levels of|--bpp takes 1, 2, 3, 4 or 8 bits a pixel, not '5'|subset -f lvgl --bpp 5 -t 温
a line of no kind there is|--line-metrics takes glyphs or face, not 'cell'|subset -f lvgl --line-metrics cell -t 温
a depth LVGL draws only compressed, uncompressed|LVGL draws 3 bits a pixel only from a compressed font: --bpp 3 takes no --no-compress|subset -f lvgl --bpp 3 --no-compress -t 温
levels in a format of one bit a pixel|the c format holds 1 bit a pixel: --bpp 4 is for lvgl and lvgl-bin|subset --bpp 4 -t 温
lvgl-bin to the terminal|the lvgl-bin format is binary: name its file with -o|subset -f lvgl-bin -t 温
a keyword as the font's name|the name 'static' cannot name the lvgl font: it is a keyword of C or C++|subset -f lvgl --name static -t 温
LVGL's own type as the font's name|the name 'lv_font_t' cannot name the lvgl font: it is a name that the output or its compiler uses for a type or a macro|subset -f lvgl --name lv_font_t -t 温
main as the font's name|the name 'main' cannot name the lvgl font: it is a name that every program defines, which the firmware's own would clash with|subset -f lvgl --name main -t 温
CASES
# A glyph that LVGL's fields cannot hold is refused with its code point and what does not fit, in
# the C and the binary font alike; nothing is written.
"$python" - >wide.bdf <<'PY'
def glyph(point, x):
    rows = "\n".join(["FFFF"] * 16)
    return (f"STARTCHAR u{point:04X}\nENCODING {point}\nSWIDTH 1000 0\nDWIDTH 16 0\n"
            f"BBX 16 16 {x} 0\nBITMAP\n{rows}\nENDCHAR\n")
print("STARTFONT 2.1\nFONT -test-wide-medium-r-normal--16-160-75-75-c-160-iso10646-1\n"
      "SIZE 16 75 75\nFONTBOUNDINGBOX 16 16 0 -2\nSTARTPROPERTIES 5\nPIXEL_SIZE 16\n"
      "FONT_ASCENT 14\nFONT_DESCENT 2\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"
      "ENDPROPERTIES\nCHARS 2\n" + glyph(0x6E29, -200) + glyph(0x5EA6, 0) + "ENDFONT")
PY
for format in lvgl lvgl-bin; do
    run subset -f $format --font wide.bdf -t 温度 -o wide.out
    check "$format: a glyph past LVGL's fields refused, nothing written" \
        "1|hzk16tool: error: the glyph of U+6E29 温 does not fit LVGL's glyph description: its offsets -200, 0 pass ofs_x and ofs_y (-128 to 127)|" \
        "$status|$err|$(ls wide.out 2>/dev/null || true)"
done

# A name from -o that would clash is made one that cannot: main.c names the font font_main.
"$tool" subset -f lvgl -t 温 -o main.c
check "-o main.c: the font is font_main" "const lv_font_t font_main = {" "$(grep -m1 '^const lv_font_t' main.c)"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
