#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# hzk16tool with the faces and sizes that firmware writers pick, from Debian's font packages:
# GNU Unifont's PCF and OTF at 16 give the build's own hzk16; a BDF made from a PCF gives the
# PCF's table; files of records of 12 x 12 and 24 x 24, in rows and columns, from zone 1 and 16,
# read back exactly; a face serves code page 936's traditional characters; the C header at 12
# dots compiles, and read back as a font draws its source's glyphs; and the errors of fonts and
# sizes, each with its exact message and status.
# Usage: faces.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/tooltest.sh"

misc=/usr/share/fonts/X11/misc
unifont_pcf=$misc/unifont.pcf.gz
unifont_otf=/usr/share/fonts/opentype/unifont/unifont.otf
wqy12=$misc/wenquanyi_9pt.pcf
wqy16=$misc/wenquanyi_12pt.pcf
zenhei=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc
sha() { sha256sum "$1" | cut -d' ' -f1; }

# Unifont made for 16 dots: its baseline fills the cell as the .hex glyphs the build reads do.
for font in "$unifont_pcf" "$unifont_otf"; do
    run font --font "$font" -o table.hzk
    check "$(basename "$font") at 16: the build's hzk16 byte for byte" "0|$(sha "$build/hzk16")" \
        "$status|$(sha table.hzk)"
    run font --font "$font" --ascii -o table.asc
    check "$(basename "$font") at 16: the build's asc16 byte for byte" "0|$(sha "$build/asc16")" \
        "$status|$(sha table.asc)"
done

# show lists the glyph that subset writes, from a face, a strike, a file of records of another size
# and in a display's byte order; where it comes from after its code.
asm_bytes() { sed -n '/汇编格式/,/C语言格式/p' | grep -v '格式' | tr -d 'H,\n' | tr 'A-F' 'a-f'; }
record_of() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -d ' \n'; }
run font --font "$wqy12" -o hzk12
# The binary output: the count and the one code before the record, and for a size other than 16 x
# 16 "HZKS" and the size before them.
while IFS='|' read -r what origin bytes header args; do
    read -ra words <<<"$args"
    run subset "${words[@]}" -f bin -o shown.bin -t 温
    expected=$(record_of shown.bin "$header" "$bytes")
    run show "${words[@]}" 温
    check "show $what: the record subset writes, and its origin" "0|$origin|$expected" \
        "$status|$(sed -n 3p <<<"$out")|$(asm_bytes <<<"$out")"
done <<CASES
--font unifont.otf --size 16|From: U+6E29 in Unifont at 16 pixels|32|4|--font $unifont_otf --size 16
--font wenquanyi_9pt.pcf --size 12|From: U+6E29 in WenQuanYi Bitmap Song at 12 pixels|24|12|--font $wqy12 --size 12
--display ssd1306, pages of hzk16|字模的起始地址是：214E0H|32|4|--display ssd1306
CASES
run show --font hzk12 --size 12x12 温
check "show of a file of 12 x 12 records: the record's own start and bytes" \
    "0|它的内码是：CEC2H|字模的起始地址是：18FA8H|$(record_of hzk12 $((0x18FA8)) 24)" \
    "$status|$(sed -n 2p <<<"$out")|$(sed -n 3p <<<"$out")|$(asm_bytes <<<"$out")"
rm hzk12 shown.bin

# font tells places of the table without a character (no word), characters the face lacks, and
# those whose glyph has no dot, each named.
gbsn=/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf
while IFS='|' read -r what expected args; do
    read -ra words <<<"$args"
    run font "${words[@]}" -o table.hzk
    check "font: $what" "0|$expected" "$status|$err"
done <<CASES
a face without small Roman numerals: blank ones|hzk16tool: warning: the glyphs of 33 characters in the font file '$gbsn' have no dot: 'ⅰ' (U+2170, code A2A1H), 'ⅱ' (U+2171, code A2A2H), 'ⅲ' (U+2172, code A2A3H), 'ⅳ' (U+2173, code A2A4H), 'ⅴ' (U+2174, code A2A5H), 'ⅵ' (U+2175, code A2A6H), 'ⅶ' (U+2176, code A2A7H), 'ⅷ' (U+2177, code A2A8H) and 25 more|--font $gbsn --size 24
Zen Hei at 24: one blank glyph|hzk16tool: warning: the glyph of 1 character in the font file '$zenhei' has no dot: '『' (U+300E, code A1BAH)|--font $zenhei --size 24
a strike that lacks five|hzk16tool: warning: 5 characters of the table have no glyph in the font file '$wqy12' ('ⅵ' (U+2175, code A2A6H), 'ⅶ' (U+2176, code A2A7H), 'ⅷ' (U+2177, code A2A8H), 'ⅸ' (U+2178, code A2A9H), 'ⅹ' (U+2179, code A2AAH)); their records are blank|--font $wqy12
CASES

# A face named with --ascii-font gives its half-width glyphs, as the font's own face would.
run font --ascii --font "$build/asc16" --ascii-font "$unifont_otf" -o table.asc
check "--ascii-font unifont.otf: 256 records of 16 bytes, the build's asc16" \
    "0|$(sha "$build/asc16")|4096" "$status|$(sha table.asc)|$(stat -c %s table.asc)"
run subset --name hzk16 --ascii --ascii-font "$unifont_otf" -t A温
check "--ascii-font unifont.otf in subset: 8 x 16 glyphs" "0|#define HZK16_ASCII_GLYPH_WIDTH 8" \
    "$status|$(grep ASCII_GLYPH_WIDTH <<<"$out")"

# A BDF made from a PCF by pcf2bdf is the same face.
pcf2bdf -o wqy12.bdf "$wqy12"
run font --font "$wqy12" -o pcf.hzk
run font --font wqy12.bdf -o bdf.hzk
check "a BDF made from the PCF gives the PCF's table" "0|$(sha pcf.hzk)|$((94 * 94 * 24))" \
    "$status|$(sha bdf.hzk)|$(stat -c %s bdf.hzk)"

# Files of records of other sizes, in rows and in columns (the top dot in the high bit), from zone 1
# and from zone 16, read back to the face's own glyphs.
text='温度设置确认返回'
for size in 12 24; do
    if [ "$size" = 12 ]; then face=(--font "$wqy12"); else face=(--font "$zenhei" --size 24); fi
    run subset "${face[@]}" -f bin -o face.bin -t "$text"
    for order in rows columns; do
        layout=()
        [ "$order" = columns ] && layout=(--scan column --reverse-bits)
        run font "${face[@]}" "${layout[@]}" -o records.hzk
        record=$(((size + 7) / 8 * size))
        # The same file from zone 16 on: the ideographs only.
        tail -c +$((15 * 94 * record + 1)) records.hzk >zone16.hzk
        for zone in 1 16; do
            file=records.hzk
            [ "$zone" = 16 ] && file=zone16.hzk
            run subset --font "$file" --size "${size}x$size" --font-order "$order" \
                --first-zone "$zone" -f bin -o back.bin -t "$text"
            check "records of $size x $size in $order from zone $zone read back" \
                "0|$(sha face.bin)" "$status|$(sha back.bin)"
        done
    done
done
run subset --font zone16.hzk --size 24 --first-zone 16 -t '，'
check "a character before the file's first zone" \
    "1|<command-line>:1:1: error: the glyph of '，' (U+FF0C, code A3ACH) lies before the start of the font file 'zone16.hzk', which begins at zone 16" \
    "$status|$err"

# A face serves every character of code page 936: 點 and 暫 of a traditional menu, by their codes.
run subset --font "$wqy16" -f bin -o gbk.bin -t 點暫
check "a face serves GBK's characters, keyed by their codes" "0|000295bafc63" \
    "$status|$(head -c 6 gbk.bin | od -An -tx1 | tr -d ' \n')"
run subset -t 點
check "an HZK16 file keeps GB2312's table" "1|<command-line>:1:1: error: '點' (U+9EDE) has no GB2312 code; code page 936 has it (FC63H), and a font of the whole code page (--font) serves it" \
    "$status|$err"

# The C header at 12 dots, compiled as C99, gives the face's bytes through its macros.
run subset --name hzk16 --font "$wqy12" --ascii -o glyphs.h -t '温度25'
cat >main.c <<'C'
#include <stdio.h>
#include "glyphs.h"
int main(void)
{
    const unsigned char *g = hzk16_glyph_unicode(0x6E29);
    const unsigned char *a = hzk16_ascii_glyph('5');
    unsigned i;
    printf("%d %d %d %d %d %d\n", HZK16_GLYPH_WIDTH, HZK16_GLYPH_HEIGHT, HZK16_GLYPH_BYTES,
        HZK16_ASCII_GLYPH_WIDTH, HZK16_ASCII_GLYPH_HEIGHT, HZK16_ASCII_GLYPH_BYTES);
    for (i = 0; i < HZK16_GLYPH_BYTES; ++i)
        printf("%02x", g[i]);
    printf(" ");
    for (i = 0; i < HZK16_ASCII_GLYPH_BYTES; ++i)
        printf("%02x", a[i]);
    printf("\n");
    return 0;
}
C
gcc -std=c99 -Wall -Wextra -Werror -pedantic -o main main.c
run subset --font "$wqy12" --ascii -f bin -o glyphs.bin -t '温度25'
# "HZKS", 12 12 24, two codes, 温 after 度; then 6 12 12, two characters, 5 last.
check "the C header at 12 dots: its macros and bytes, those of the binary output" \
    "12 12 24 6 12 12
$(od -An -v -tx1 -j $((4 + 4 + 2 + 4 + 24)) -N 24 glyphs.bin | tr -d ' \n') $(od -An -v -tx1 -j $((4 + 4 + 2 + 4 + 48 + 4 + 2 + 4 + 12)) -N 12 glyphs.bin | tr -d ' \n')" \
    "$(./main)"

# The C header read back as a font, as the firmware reads its bytes in the layout its comment
# names: preview from it is the picture from the font it was made from, its half-width glyphs
# too, for each kind of source; show tells where a glyph comes from, and a character it lacks,
# or a header whose layout is gone, is an error.
while IFS='|' read -r what source options; do
    read -ra from <<<"$source"
    read -ra words <<<"$options"
    "$tool" subset -f c --ascii "${from[@]}" "${words[@]}" -t '温度设置 25℃' -o header.h
    run preview --font header.h --screen 128x32 -t '温度 25℃' -o header.png
    "$tool" preview "${from[@]}" --screen 128x32 -t '温度 25℃' -o source.png
    check "preview from the C header ($what): the source's picture" "0||" \
        "$status|$err|$(cmp header.png source.png)"
done <<CASES
hzk16, rows||--scan row
WenQuanYi's 12-pixel strike, pages with reversed bits|--font $wqy12|--scan page --reverse-bits
Zen Hei at 14, columns inverted|--font $zenhei --size 14|--scan column --invert --name Menu14
hzk16 for the SSD1306, in flash||--display ssd1306 --storage PROGMEM
CASES
run show --font header.h 温
check "show --font header.h: where the glyph comes from" \
    "0|From: U+6E29 in a C header of 8 glyphs" "$status|$(grep '^From' <<<"$out")"
run preview --font header.h -t '北温'
check "preview from the C header: a character it lacks" \
    "1|<command-line>:1:1: error: the font file 'header.h' has no glyph of '北' (U+5317, code B1B1H)" \
    "$status|$err"
sed '/Layout:/d' header.h >unlaid.h
run preview --font unlaid.h -t '温'
check "a C header without its layout" \
    "1|hzk16tool: error: cannot read the font file 'unlaid.h': it begins as a C header of hzk16tool's does, but its opening comment names no layout" \
    "$status|$err"

# Errors of fonts and sizes: the output untouched, nothing left behind.
echo old >out.h
head -c 3000 /usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf >broken.ttf
# A gzipped PCF cut short, and one with four bytes of its data changed: gzip's own check fails.
head -c 100000 "$unifont_pcf" >cut.pcf.gz
cp "$unifont_pcf" damaged.pcf.gz
printf 'UUUU' | dd of=damaged.pcf.gz bs=1 seek=5000 conv=notrunc 2>/dev/null
: >empty.font
head -c 100 "$build/hzk16" >hundred.font
cp /usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf first.ttf
printf 'X' | dd of=first.ttf bs=1 seek=0 conv=notrunc 2>/dev/null
printf 'STARTFONT 2.1\nFONT broken\n' >broken.bdf
# A strike of absurd size, as a BDF says it and as one changed byte of a PCF makes it.
pcf2bdf "$wqy12" | sed 's/^PIXEL_SIZE .*/PIXEL_SIZE 32767/; s/^SIZE .*/SIZE 32767 75 75/' >huge.bdf
cp "$wqy12" huge.pcf
printf '\x95' | dd of=huge.pcf bs=1 seek=275 conv=notrunc 2>/dev/null
while IFS='|' read -r what expected_status expected args; do
    read -ra words <<<"$args"
    run "${words[@]}"
    check "error: $what" "$expected_status|$expected|old" "$status|$(head -n 1 err)|$(cat out.h)"
done <<CASES
a damaged font file|1|hzk16tool: error: cannot read the font file 'broken.ttf': horizontal metrics (hmtx) table missing|subset --font broken.ttf -o out.h -t 温
a gzipped font cut short|1|hzk16tool: error: cannot read the font file 'cut.pcf.gz': its gzip data is cut short|subset --font cut.pcf.gz -o out.h -t 温
a BDF's strike of 32767 pixels|1|hzk16tool: error: cannot read the font file 'huge.bdf': its strike of 32767 pixels is larger than any screen's glyph (at most 128), or the file is damaged|subset --font huge.bdf -o out.h -t 温
a PCF with a byte changed|1|hzk16tool: error: cannot read the font file 'huge.pcf': its strike of 32767 pixels is larger than any screen's glyph (at most 128), or the file is damaged|subset --font huge.pcf -o out.h -t 温
an empty font file|1|hzk16tool: error: cannot read the font file 'empty.font': it is empty|subset --font empty.font -o out.h -t 温
a font file of 100 bytes|1|hzk16tool: error: cannot read the font file 'hundred.font': it is no font that FreeType reads, and its 100 bytes are no whole number of 32-byte records|subset --font hundred.font -o out.h -t 温
a TrueType font with its first byte changed|1|hzk16tool: error: cannot read the font file 'first.ttf': it is no font that FreeType reads, and its 5192076 bytes are no whole number of 32-byte records|subset --font first.ttf -o out.h -t 温
show of a TrueType font with its first byte changed|1|hzk16tool: error: cannot read the font file 'first.ttf': it is no font that FreeType reads, and its 5192076 bytes are no whole number of 32-byte records|show --font first.ttf 温
show of a font file of 100 bytes|1|hzk16tool: error: cannot read the font file 'hundred.font': it is no font that FreeType reads, and its 100 bytes are no whole number of 32-byte records|show --font hundred.font 温
a BDF font without its fields|1|hzk16tool: error: cannot read the font file 'broken.bdf': font header corrupted or missing fields|subset --font broken.bdf -o out.h -t 温
a gzipped font damaged|1|hzk16tool: error: cannot read the font file 'damaged.pcf.gz': its gzip data is damaged (incorrect data check)|subset --font damaged.pcf.gz -o out.h -t 温
a size the strike lacks|1|hzk16tool: error: cannot read the font file '$wqy12': it has no strike of 16 pixels; its sizes are 12|subset --font $wqy12 --size 16 -o out.h -t 温
a size out of range|2|hzk16tool: the size '200' is not a number of pixels from 6 to 128, or WIDTHxHEIGHT of a file of records|subset --size 200 -o out.h -t 温
a face at two sizes|1|hzk16tool: error: the font file '$zenhei' is a face, drawn at one size: give --size N|subset --font $zenhei --size 12x16 -o out.h -t 温
a face the collection lacks|1|hzk16tool: error: cannot read the font file '$zenhei': it has no face 7|subset --font $zenhei --face-index 7 -o out.h -t 温
CASES
# A family of strikes in files of their own, named with a size: the strike of that size, whichever
# file fontconfig keeps it in (WenQuanYi Bitmap Song's 14 pixels lie in wenquanyi_13px.pcf); a size
# the family lacks names the sizes of all its strikes.
for size in 12 14 16; do
    file=$(fc-list "WenQuanYi Bitmap Song:pixelsize=$size" file | cut -d: -f1)
    "$tool" subset -f bdf --name wqy --font "$file" -t 温度 -o file.bdf
    run subset -f bdf --name wqy --font "WenQuanYi Bitmap Song" --size "$size" -t 温度 -o family.bdf
    check "the family WenQuanYi Bitmap Song at $size: its strike of $size pixels" \
        "0||$(grep -v '^COMMENT' file.bdf)" "$status|$err|$(grep -v '^COMMENT' family.bdf)"
done
run subset --font "WenQuanYi Bitmap Song" --size 17 -o out.h -t 温
check "error: a size the family's strikes lack" \
    "1|hzk16tool: error: cannot read the font file 'WenQuanYi Bitmap Song': No such file or directory, and the family WenQuanYi Bitmap Song has no strike of 17 pixels; its strikes are of 12, 13, 14, 15, 16 pixels|old" \
    "$status|$err|$(cat out.h)"
run subset --font "$wqy12" -o out.h -t $'温\ue000'
check "error: a character the face lacks, at its place" \
    "1|<command-line>:1:4: error: the font file '$wqy12' has no glyph of U+E000 (code AAA1H)|old" \
    "$status|$err|$(cat out.h)"
check "nothing left behind: no temporary beside out.h" "" "$(ls -A | grep '^\.' || true)"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
