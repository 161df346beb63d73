#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The glyphs that hzk16tool writes, taken by the chip's own toolchain: the firmware in
# firmware/menu.c, kept in GBK, gets its header from subset, is built with SDCC for an 8051 and run
# in the simulator s51, whose serial port must give the font file's records of its text's
# characters in order; the same firmware built with gcc on the host gives them too, and once more
# through the code points of the text in UTF-8. The header compiles as C++, and the assembler
# output, assembled by as31, holds the same bytes as the binary output. The firmware in
# firmware/oled.c, built for an SSD1306 with its half-width ASCII glyphs, draws a mixed text into
# the controller's frame buffer in s51, which must be the text drawn from the font files; preview
# draws the same screen, and makes the picture of it in docs/hzk16tool.md. The firmware in firmware/avr.c,
# its glyphs in an ATmega328P's flash, copies each into RAM and sends it in simavr.
# Usage: firmware.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
tool=$build/hzk16tool
sources=$(realpath "$(dirname "$0")/firmware")
source "$(dirname "$0")/../window/xtest.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# text_of FILE: the text of the firmware's "static const char text[]".
text_of() { sed -n 's/^static const char text\[\] = "\(.*\)";$/\1/p' "$1"; }
# records_of TEXT: the font file's records of its characters beyond ASCII, in order, as hex.
records_of() {
    printf '%s' "$1" | sed 's/[ -~]//g' | iconv -f UTF-8 -t GBK | od -An -v -tx1 |
        tr -s ' \n' '\n\n' | sed '/^$/d' | paste -d '' - - | while read -r code; do font_record "$code"; done
}

# The firmware as a Keil project keeps it, in GBK; its text's characters beyond ASCII, in order.
iconv -f UTF-8 -t GBK "$sources/menu.c" >menu.c
cp "$sources/menu-utf8.c" .
text=$(text_of "$sources/menu.c")
characters=$(printf '%s' "$text" | sed 's/[ -~]//g')
check "the text has at least 20 characters beyond ASCII" yes \
    "$([ "$(printf '%s' "$characters" | wc -m)" -ge 20 ] && echo yes || echo no)"
expected=$(records_of "$text")

# The 8051: SDCC, the tables in code memory.
"$tool" subset --name hzk16 --encoding gbk --storage __code -o glyphs.h menu.c
sdcc -mmcs51 --std-c99 menu.c >sdcc.log 2>&1 && status=0 || status=$?
check "sdcc builds the firmware" "0" "$status"
[ "$status" -eq 0 ] || cat sdcc.log
# s51's console runs each firmware until it stops itself, however long the host takes for it.
simulate() { # simulate IHX SERIAL_OUT LOG
    printf 'run\nquit\n' | timeout 120 s51 -t 8051 -X 11.0592M -I if=xram[0xffff] -S out="$2" \
        "$1" >"$3" 2>&1 && grep -q 'Program stopped itself' "$3"
}
simulate menu.ihx serial.bin s51.log && status=0 || status=$?
check "the firmware runs to its end in s51" 0 "$status"
check "s51: the serial port gives the glyphs of the text" "$expected" "$(hex serial.bin)"

# The host: gcc, as strict as it goes, through the GB2312 codes and then the code points.
"$tool" subset --name hzk16 --encoding gbk -o glyphs.h menu.c
gcc -std=c99 -Wall -Wextra -Werror -pedantic -o menu menu.c menu-utf8.c 2>gcc.log && status=0 ||
    status=$?
check "gcc builds the firmware for the host" "0 " "$status $(cat gcc.log)"
./menu >host.bin
check "the host: the glyphs by code, then by code point" "$expected$expected" "$(hex host.bin)"
# And as C++, where the header's functions keep their C names.
printf '#include "glyphs.h"\nint main() { return hzk16_glyph(0xCEC2) == 0; }\n' >menu.cpp
g++ -std=c++11 -Wall -Wextra -Werror -pedantic -o menu-cpp menu.cpp 2>g++.log && status=0 || status=$?
check "the header compiles as C++" "0 " "$status $(cat g++.log)"
./menu-cpp && status=0 || status=$?
check "C++ finds a glyph" 0 "$status"

# The assembler output: as31 takes .db, .dw and .equ for A51's DB, DW and EQU.
"$tool" subset --name hzk16 --encoding gbk -f asm -o glyphs.a51 menu.c
"$tool" subset --name hzk16 --encoding gbk -f bin -o glyphs.bin menu.c
{
    echo "        .org 0"
    sed -E 's/^([A-Za-z_][A-Za-z0-9_]*) +EQU +(.*)$/        .equ \1, \2/; s/^( +)DB /\1.db /; s/^( +)DW /\1.dw /' glyphs.a51
    echo "        .end"
} >glyphs.asm
as31 -Fbin -Oglyphs.out glyphs.asm >as31.log 2>&1 && status=0 || status=$?
check "as31 assembles the assembler output" 0 "$status"
[ "$status" -eq 0 ] || cat as31.log
bin=$(hex glyphs.bin)
count=$((16#${bin:0:4}))
# The binary output is n, the codes, the records; the assembler's, the records and the codes.
check "the assembler output holds the records, then the codes" \
    "${bin:$((4 + 4 * count))}${bin:4:$((4 * count))}" "$(hex glyphs.out)"

# The SSD1306: its pages of vertical bytes, Chinese and ASCII mixed, on a 128 x 64 screen.
iconv -f UTF-8 -t GBK "$sources/oled.c" >oled.c
oled_text=$(text_of "$sources/oled.c")
expected_frame=$(/usr/bin/python3 "$sources/framebuffer.py" "$build/hzk16" "$build/asc16" "$oled_text")
"$tool" subset --name hzk16 --encoding gbk --display ssd1306 --ascii --storage __code -o glyphs.h oled.c
check "ssd1306: the header says its layout" " * Layout: --scan page, for the SSD1306 (--display ssd1306)." \
    "$(grep '^ \* Layout' glyphs.h)"
sdcc -mmcs51 --std-c99 oled.c >sdcc-oled.log 2>&1 && status=0 || status=$?
check "ssd1306: sdcc builds the firmware" 0 "$status"
[ "$status" -eq 0 ] || cat sdcc-oled.log
simulate oled.ihx frame.bin s51-oled.log && status=0 || status=$?
check "ssd1306: the firmware runs to its end in s51" 0 "$status"
check "ssd1306: the frame buffer is the text drawn from the font files" "$expected_frame" \
    "$(hex frame.bin)"
"$tool" subset --name hzk16 --encoding gbk --display ssd1306 --ascii -o glyphs.h oled.c
gcc -std=c99 -Wall -Wextra -Werror -pedantic -o oled oled.c 2>gcc-oled.log && status=0 || status=$?
check "ssd1306: gcc builds the firmware for the host" "0 " "$status $(cat gcc-oled.log)"
check "ssd1306: the host draws the same frame buffer" "$expected_frame" "$(./oled | od -An -v -tx1 | tr -d ' \n')"
check "preview draws the same screen" \
    "$(/usr/bin/python3 "$sources/framebuffer.py" --picture "$build/hzk16" "$build/asc16" "$oled_text")" \
    "$("$tool" preview --display ssd1306 --screen 128x64 -t "$oled_text")"
mkdir -p "$build/docs"
"$tool" preview --display ssd1306 --screen 128x64 -o "$build/docs/preview-ssd1306.png" -t "$oled_text"
check "preview: the picture of the screen, with its frame, at the scale of 4" "PNG image data, 528 x 272" \
    "$(file -b "$build/docs/preview-ssd1306.png" | cut -d, -f1-2)"

# The same screen at 12 dots from WenQuanYi's strike: the firmware draws, through the header's
# sizes, the screen that preview draws (read back from its terminal picture into the controller's
# pages), in s51 and built for the host.
iconv -f UTF-8 -t GBK "$sources/sized.c" >sized.c
sized_text=$(text_of "$sources/sized.c")
sized_text=${sized_text//\\n/$'\n'}
wqy12=/usr/share/fonts/X11/misc/wenquanyi_9pt.pcf
"$tool" preview --font "$wqy12" --size 12 --screen 128x64 -t "$sized_text" >sized.txt
sized_frame=$(/usr/bin/python3 "$sources/framebuffer.py" --from-picture sized.txt)
"$tool" subset --name hzk16 --encoding gbk --font "$wqy12" --ascii --storage __code -o glyphs.h sized.c
check "12 dots: the header's sizes" "12 12 24 6 12 12" \
    "$(sed -n 's/^#define HZK16_\(ASCII_\)\{0,1\}GLYPH_[A-Z]* //p' glyphs.h | tr '\n' ' ' | sed 's/ $//')"
sdcc -mmcs51 --std-c99 sized.c >sdcc-sized.log 2>&1 && status=0 || status=$?
check "12 dots: sdcc builds the firmware" 0 "$status"
[ "$status" -eq 0 ] || cat sdcc-sized.log
simulate sized.ihx sized.bin s51-sized.log && status=0 || status=$?
check "12 dots: the firmware runs to its end in s51" 0 "$status"
check "12 dots: in s51, the firmware draws the screen that preview draws" "$sized_frame" \
    "$(hex sized.bin)"
"$tool" subset --name hzk16 --encoding gbk --font "$wqy12" --ascii -o glyphs.h sized.c
gcc -std=c99 -Wall -Wextra -Werror -pedantic -o sized sized.c 2>gcc-sized.log && status=0 || status=$?
check "12 dots: gcc builds the firmware for the host" "0 " "$status $(cat gcc-sized.log)"
check "12 dots: on the host, the same screen" "$sized_frame" "$(./sized | od -An -v -tx1 | tr -d ' \n')"

# The AVR: the tables in flash, where a firmware reads a glyph through hzk16_glyph_copy() into RAM.
# simavr prints each line of the serial port (green, its newline as a dot); the firmware stops
# itself by sleeping with interrupts off.
iconv -f UTF-8 -t GBK "$sources/avr.c" >avr.c
avr_expected=$(records_of "$(text_of "$sources/avr.c")")
"$tool" subset --name hzk16 --encoding gbk --storage PROGMEM -o glyphs.h avr.c
check "avr: the header says where its pointers point" \
    " * with pgm_read_byte() (or HZK16_READ_BYTE()), not through the pointer; the _copy" \
    "$(grep -F 'with pgm_read_byte()' glyphs.h)"
avr-gcc -mmcu=atmega328p -Os -std=c99 -Wall -Wextra -Werror -pedantic -o avr.elf avr.c \
    >avr-gcc.log 2>&1 && status=0 || status=$?
check "avr-gcc builds the firmware" "0 " "$status $(cat avr-gcc.log)"
timeout 60 simavr -m atmega328p -f 16000000 avr.elf >simavr.log 2>&1 && status=0 || status=$?
check "avr: the firmware stops itself in simavr" 0 "$status"
avr_lines=$(sed 's/\x1b\[[0-9;]*m//g' simavr.log | sed -n 's/^\([-0-9a-f]*\)\.$/\1/p')
check "avr: the glyphs copied from flash, by code, then by code point, and one the header lacks" \
    "$(printf '%s\n' "$avr_expected" | fold -w 64)
0000
0100
-eeee" "$avr_lines"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
