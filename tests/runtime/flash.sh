#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The font for flash, read as a firmware reads it: runtime/hzkfont.c, built by gcc as C99 and by
# g++ as C++ with every warning an error and both sanitizers, reads each glyph through its callback
# from a file, and each equals the glyph of the LVGL C font of the same face, size and bpp, as the
# LVGL font's own reader (tests/tool/lvgl/lvglfont.py) reads it: the whole of GB2312 at 12, 16 and
# 24 dots at 1 bit a dot and at 16 and 24 at 4 bits, compressed (the last an LVGL font in LVGL's
# large layout, past 1 MiB), and each packing; avr-gcc builds it for an ATmega328P that reads its
# glyphs from its own flash in simavr, as on the host; its state and stack stay within their bounds; a damaged file
# is refused with the code that names what is wrong.
# Usage: flash.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../tool/tooltest.sh"
runtime=$(realpath "$(dirname "$0")/../../runtime")
lvglfont=$(realpath "$(dirname "$0")/../tool/lvgl/lvglfont.py")
zenhei=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc

flags=(-Wall -Wextra -Werror -pedantic -fsanitize=address,undefined -fno-sanitize-recover=all
    -I"$runtime")
gcc -std=c99 "${flags[@]}" "$runtime/hzkfont.c" "$(dirname "$0")/flashglyphs.c" -o flashglyphs
g++ -x c++ -std=c++17 "${flags[@]}" "$runtime/hzkfont.c" "$(dirname "$0")/flashglyphs.c" \
    -o flashglyphs++
check "the reader builds as C99 and as C++" "yes yes" \
    "$([ -x flashglyphs ] && echo yes) $([ -x flashglyphs++ ] && echo yes)"

# What the LVGL font's reader prints, the advance in whole dots as LVGL rounds it.
lvglGlyphs() { python3 "$lvglfont" "$1" | awk '{ split($2, a, "="); $2 = "adv=" int((a[2] + 8) / 16); print }'; }
while read -r size bpp set; do
    "$tool" subset -f flash --font "$zenhei" --size "$size" --bpp "$bpp" --charset "$set" \
        -o font.bin 2>/dev/null
    "$tool" subset -f lvgl --font "$zenhei" --size "$size" --bpp "$bpp" --charset "$set" \
        -o font.c 2>/dev/null
    ./flashglyphs font.bin | tail -n +2 >flash.txt
    lvglGlyphs font.c >lvgl.txt
    check "$set at $size dots and $bpp bits: every glyph the LVGL font's" \
        "$(wc -l <lvgl.txt) same" "$(wc -l <flash.txt) $(cmp -s flash.txt lvgl.txt && echo same)"
done <<'CASES'
12 1 gb2312
16 1 gb2312
24 1 gb2312
16 4 gb2312
24 4 gb2312
CASES
# That last LVGL font's bitmaps pass 1 MiB: it is written in LVGL's large layout, which a build
# without LV_FONT_FMT_TXT_LARGE refuses by name, and whose walk with it (of the plain font, as the
# stand-in lvgl.h walks it) gives every glyph.
lvgl=$(realpath "$(dirname "$0")/../tool/lvgl")
"$tool" subset -f lvgl --font "$zenhei" --size 24 --bpp 4 --no-compress --charset gb2312 \
    --name plain -o plain.c 2>/dev/null
build_large() {
    gcc -std=c99 -Wall -Wextra -Werror -pedantic -DLVGL_VERSION_MAJOR=9 -DLV_LVGL_H_INCLUDE_SIMPLE \
        -DFONT=plain "$@" -I"$lvgl" -o lookup "$lvgl/lookup.c" plain.c 2>gcc.log
}
status=0
build_large || status=$?
check "a whole set past 1 MiB as an LVGL C font: refused by a build without the large layout" \
    "yes" "$([ "$status" -ne 0 ] && grep -q 'set LV_FONT_FMT_TXT_LARGE in lv_conf.h' gcc.log && echo yes)"
status=0
build_large -DLV_FONT_FMT_TXT_LARGE=1 || status=$?
check "the same in the large layout: LVGL 9's walk gives each glyph" "0 |$(python3 "$lvglfont" plain.c)" \
    "$status $(cat gcc.log)|$(./lookup | tail -n +2)"
check "the C++ build reads the same" same \
    "$(./flashglyphs++ font.bin | tail -n +2 | cmp -s - flash.txt && echo same)"
check "the line as the LVGL font's" "$(python3 "$lvglfont" --line font.c) bpp=4" \
    "$(./flashglyphs font.bin | head -n 1)"

# Each packing, with ASCII: plain at every depth, runs with and without the rows XORed.
text='温度设置 Temp 25°C ℃'
for options in "--bpp 1" "--bpp 2" "--bpp 8" "--bpp 4 --no-compress" \
    "--bpp 4 --no-prefilter" "--bpp 2 --no-prefilter"; do
    read -ra words <<<"$options"
    "$tool" subset -f flash --ascii --font "$zenhei" --size 20 "${words[@]}" -t "$text" \
        -o font.bin 2>/dev/null || { check "$options: a font for flash" written no; continue; }
    "$tool" subset -f lvgl --ascii --font "$zenhei" --size 20 "${words[@]}" -t "$text" -o font.c
    check "$options: every glyph the LVGL font's" same \
        "$(./flashglyphs font.bin | tail -n +2 | cmp -s - <(lvglGlyphs font.c) && echo same)"
done

run subset -f flash --font "$zenhei" --size 20 --bpp 3 -t 温 -o three.bin
check "--bpp 3: refused, nothing written" \
    "1|hzk16tool: error: a font for flash holds 1, 2, 4 or 8 bits a dot, not 3, so that a dot never spans two bytes of a row|no" \
    "$status|$err|$([ -e three.bin ] && echo written || echo no)"

# The font read back by hzk16tool itself, as its library draws it: show, fit and preview with it
# are those of the LVGL font of the same glyphs.
"$tool" subset -f flash --ascii --font "$zenhei" --size 16 --bpp 4 -t '温度设置 25°C' -o built.bin
"$tool" subset -f lvgl --ascii --font "$zenhei" --size 16 --bpp 4 -t '温度设置 25°C' -o built.c
run show --font built.bin 温
check "show --font of a font for flash" "0|From: U+6E29 in a font for flash of 9 glyphs" \
    "$status|$(sed -n 3p <<<"$out")"
"$tool" preview -f flash --font built.bin --screen 64x32 -t '温度 25°C' -o flash.png
"$tool" preview -f lvgl --font built.c --screen 64x32 -t '温度 25°C' -o lvgl.png
check "preview with a font for flash: the LVGL font's picture" same \
    "$(cmp -s flash.png lvgl.png && echo same)"
run fit -f flash --font built.bin --screen 48x20 -t '温度设置 25°C' -t '湿度'
check "fit with a font for flash: a string too wide, a character it lacks" \
    "1|<command-line>:1:1: warning: \"温度设置 25°C\" is 105 dots wide, 57 more than the screen's 48
<command-line>:1:1: error: the font file 'built.bin' has no glyph of '湿' (U+6E7F, code CAAAH)
hzk16tool: 1 of 2 strings do not fit the 48x20 screen, and 1 could not be measured: it holds a character without a glyph" \
    "$status|$err"
python3 -c "b = bytearray(open('built.bin', 'rb').read()); b[4] = 9; open('later.bin', 'wb').write(b)"
run show --font later.bin 温
check "show --font of a later layout: refused" \
    "1|hzk16tool: error: cannot read the font file 'later.bin': it begins as a font for flash does, but its layout's version 9 is none this program reads" \
    "$status|$err"

# The whole of GB2312 at 16 dots no larger than LVGL's binary font of the same glyphs.
for bpp in 1 4; do
    "$tool" subset -f flash --font "$zenhei" --size 16 --bpp "$bpp" --charset gb2312 -o set.bin
    "$tool" subset -f lvgl-bin --font "$zenhei" --size 16 --bpp "$bpp" --charset gb2312 -o set.lvgl
    check "GB2312 at 16 dots and $bpp bits: no larger than lvgl-bin" yes \
        "$([ "$(stat -c %s set.bin)" -le "$(stat -c %s set.lvgl)" ] && echo yes)"
done

# An ATmega328P keeps the font in its flash and reads it through the same reader (avr-gcc, simavr):
# the glyphs it sends are those the reader gives on the host. simavr prints the serial port's
# lines, green, a newline as a dot, and breaks a long one.
"$tool" subset -f flash --font "$zenhei" --size 16 --bpp 4 --ascii -t '温度°2一龥' -o avr.bin
python3 - <<'PY'
data = open("avr.bin", "rb").read()
with open("fontdata.h", "w") as out:
    out.write("#include <stdint.h>\n#ifdef __AVR__\n#include <avr/pgmspace.h>\n"
              "#define FONT_SPACE PROGMEM\n#else\n#define FONT_SPACE\n#endif\n"
              "static const uint8_t font_data[] FONT_SPACE = {%s};\n" % ",".join(map(str, data)))
PY
gcc -std=c99 -Wall -Wextra -Werror -pedantic -I"$runtime" -I. -o avr-host \
    "$(dirname "$0")/flashavr.c" "$runtime/hzkfont.c"
status=0
avr-gcc -mmcu=atmega328p -Os -std=c99 -Wall -Wextra -Werror -pedantic -I"$runtime" -I. \
    -o avr.elf "$(dirname "$0")/flashavr.c" "$runtime/hzkfont.c" >avr-gcc.log 2>&1 || status=$?
check "avr-gcc builds the reader and its firmware" "0 " "$status $(cat avr-gcc.log)"
status=0
timeout 60 simavr -m atmega328p -f 16000000 avr.elf >simavr.log 2>&1 || status=$?
check "avr: the firmware stops itself in simavr" 0 "$status"
check "avr: each glyph read from flash as on the host" "$(./avr-host)" \
    "$(sed 's/\x1b\[[0-9;]*m//g' simavr.log | grep -E '^[0-9a-f]+\.?$' | tr -d '\n' | tr '.' '\n')"
check "avr: the font opened and checked, and 温 found" "0000|01" \
    "$(./avr-host | head -n 1)|$(./avr-host | sed -n 2p | cut -c1-2)"

# Its state within 512 bytes at any glyph count, each call within 256 bytes of stack.
cat >size.c <<'C'
#include "hzkfont.h"
#include <stdio.h>
int main(void) { printf("%u\n", (unsigned)sizeof(hzkfont_t)); return 0; }
C
gcc -std=c99 -I"$runtime" size.c -o size
gcc -std=c99 -O2 -fstack-usage -I"$runtime" -c "$runtime/hzkfont.c" -o hzkfont.o
check "the state in at most 512 bytes, no call's stack past 256" "yes yes" \
    "$([ "$(./size)" -le 512 ] && echo yes) $(awk '{ if ($2 > m) m = $2 } END { print (m <= 256 ? "yes" : "no") }' hzkfont.su)"

# Damaged files: the code that names the fault, never a read past the file.
"$tool" subset -f flash --font "$zenhei" --size 16 -t 温度 -o good.bin 2>/dev/null
damaged() { # damaged NAME PYTHON: a copy of good.bin changed by the expression on b
    python3 -c "import sys; b = bytearray(open('good.bin', 'rb').read()); $2; open('$1', 'wb').write(b)"
}
damaged truncated.bin 'b = b[:40]'
damaged magic.bin 'b[0] = 0x41'
damaged version.bin 'b[4] = 2'
damaged longer.bin 'b[8:12] = (len(b) + 100).to_bytes(4, "little")'
damaged flipped.bin 'b[-1] ^= 0x10'
damaged depth.bin 'b[16] = 3'
for case in 'truncated.bin|open: -1' 'magic.bin|open: -2' 'version.bin|open: -3' \
    'longer.bin|verify: -1' 'flipped.bin|verify: -5' 'depth.bin|open: -4'; do
    file=${case%%|*}
    check "a damaged font ($file): refused" "${case#*|}" "$(./flashglyphs "$file" | head -n 1)"
done

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
