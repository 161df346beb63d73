#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Arduino's text libraries as firmware uses them. u8g2's fonts: hzk16tool's -f u8g2 read back by a reader written
# from u8g2's description of its format gives the face's own glyphs as its BDF has them (GNU
# Unifont's PCF and WenQuanYi's proportional 12-pixel strike through pcf2bdf), below and above
# U+0100, a blank glyph among them, more than 256 of them; the C file compiled by gcc and by
# avr-gcc (into program memory) with -Wall -Werror, and each glyph looked up and decoded by a C
# program as u8g2 does it, through the jump table; fit and preview placing the glyphs as u8g2 does.
# TFT_eSPI's smooth fonts: -f vlw read back by a reader written from TFT_eSPI's loadFont() holds
# the 8-bit levels of LVGL's font of the same face at --bpp 8 (an outline face and a bitmap
# strike), its records in order; -f vlw-c's array holds the file's bytes and builds as C++.
# Usage: arduino.sh BUILD_DIR
set -euo pipefail
sources=$(realpath "$(dirname "$0")/arduino")
source "$(dirname "$0")/tooltest.sh"
python=/usr/bin/python3
reader() { "$python" "$sources/u8g2font.py" "$@"; }
vlw() { "$python" "$sources/vlwfont.py" "$@"; }
lvgl() { "$python" "$sources/../lvgl/lvglfont.py" "$@" | awk '{ split($2, a, "="); $2 = "adv=" int((a[2] + 8) / 16); print }'; }
misc=/usr/share/fonts/X11/misc
zenhei=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc

# A BDF font's glyphs as the reader prints them, each box cropped to its ink (a glyph without ink
# 0 x 0 at the pen), for the code points of a text.
bdf_glyphs() {
    "$python" - "$1" "$2" <<'PY'
import sys
wanted = set(ord(c) for c in open(sys.argv[2], encoding="utf-8").read())
lines = open(sys.argv[1], encoding="latin-1").read().split("\n")
glyphs = {}
i = 0
while i < len(lines):
    if lines[i].startswith("STARTCHAR"):
        code = dwidth = None
        while not lines[i].startswith("BITMAP"):
            key, *rest = lines[i].split()
            if key == "ENCODING":
                code = int(rest[0])
            elif key == "DWIDTH":
                dwidth = int(rest[0])
            elif key == "BBX":
                w, h, x, y = map(int, rest)
            i += 1
        rows = []
        for r in range(h):
            i += 1
            bits = bin(int(lines[i], 16))[2:].zfill(len(lines[i]) * 4)[:w]
            rows.append(bits.replace("1", "#").replace("0", "."))
        inked = [(r, c) for r in range(h) for c in range(w) if rows[r][c] == "#"]
        if inked:
            top, bottom = min(r for r, _ in inked), max(r for r, _ in inked)
            left, right = min(c for _, c in inked), max(c for _, c in inked)
            box = (right - left + 1, bottom - top + 1, x + left, y + h - 1 - bottom)
            rows = [row[left:right + 1] for row in rows[top:bottom + 1]]
        else:
            box, rows = (0, 0, 0, 0), []
        if code in wanted:
            glyphs[code] = "U+%04X w=%d h=%d x=%d y=%d d=%d dots=%s" % (
                (code,) + box + (dwidth, "/".join(rows)))
    i += 1
print("\n".join(glyphs[c] for c in sorted(glyphs)))
PY
}

# From the faces' own BDF: ASCII with a space (no ink), Latin-1 below U+0100 (°), and Chinese
# above it; from Unifont also more than 256 glyphs, over several blocks of the jump table.
printf -v ascii '%b' "$(printf '\\x%02x' $(seq 32 126))"
menu="温度设置°C 喷嘴: 200℃ 热床 é$ascii"
"$python" -c '
import sys
print("".join(chr(c) for c in range(0x4E00, 0x4E00 + 300)), end="")' >many.txt
printf '%s' "$menu" >menu.txt
pcf2bdf -o unifont.bdf $misc/unifont.pcf.gz
pcf2bdf -o wqy12.bdf $misc/wenquanyi_9pt.pcf
while IFS='|' read -r name font bdf text; do
    "$tool" subset -f u8g2 --ascii --font "$font" --missing skip --name font -o ours.c \
        "$text" 2>/dev/null
    check "$name: every glyph's box, offsets, advance and dots are the BDF's" \
        "$(bdf_glyphs "$bdf" "$text")" "$(reader ours.c)"
done <<CASES
Unifont's PCF, the menu|$misc/unifont.pcf.gz|unifont.bdf|menu.txt
Unifont's PCF, 300 ideographs|$misc/unifont.pcf.gz|unifont.bdf|many.txt
WenQuanYi 9pt, proportional ASCII at 12|$misc/wenquanyi_9pt.pcf|wqy12.bdf|menu.txt
CASES
"$tool" subset -f u8g2 --ascii --font $misc/unifont.pcf.gz --name font -o many.c many.txt
check "300 glyphs: the count's byte holds at most 255, the glyphs are all there" \
    "count=255|300" "$(reader --header many.c | cut -d' ' -f1)|$(reader many.c | wc -l)"

# An outline face, which has no BDF of its own: the same glyphs as hzk16tool's BDF of it.
"$tool" subset -f u8g2 --ascii --font "$zenhei" --size 16 --name font -o ours.c menu.txt
"$tool" subset -f bdf --ascii --font "$zenhei" --size 16 -o zenhei.bdf menu.txt
check "Zen Hei at 16: the glyphs of hzk16tool's BDF of the face" \
    "$(bdf_glyphs zenhei.bdf menu.txt)" "$(reader ours.c)"

# The header: the box of every glyph, the ascent of A and the descents of g and '(', the offsets
# of 'A' and 'a' (which the reader follows as u8g2 does).
check "the header's fields" \
    "count=106 bbx_mode=0 bits_0=3 bits_1=2 bits_w=4 bits_h=5 bits_x=3 bits_y=5 bits_d=6 box_w=17 box_h=17 box_x=-1 box_y=-4 ascent_A=11 descent_g=-3 ascent_paren=11 descent_paren=-3 start_A=483 start_a=986 start_unicode=1429" \
    "$(reader --header ours.c)"
# Those lines are the face's A, g and ( whether or not the font holds them, as bdfconv takes them
# from the whole BDF: a font of ideographs alone has the same, not 0 (which puts all but its last
# row above the screen after u8g2's setFontPosTop()).
"$tool" subset -f u8g2 --font "$zenhei" --size 16 --name font -t 温度设置 -o hanzi.c
check "a font without A, g or (: the face's own lines" \
    "ascent_A=11 descent_g=-3 ascent_paren=11 descent_paren=-3" \
    "$(reader --header hanzi.c | grep -o 'ascent_A.*descent_paren=[-0-9]*')"

# Compiled with the firmware: gcc as C99 and as C++, avr-gcc into program memory, each with
# -Wall -Werror; every glyph looked up and decoded as u8g2 does it, and a character the font
# lacks found missing.
codes=$(reader ours.c | cut -d' ' -f1 | sed 's/U+//')
gcc -std=c99 -Wall -Wextra -Werror -pedantic -DFONT=font -include "$sources/u8g2.h" \
    -I"$sources" -o lookup "$sources/lookup.c" ours.c 2>gcc.log && status=0 || status=$?
check "gcc -std=c99: builds, and each glyph is found and decoded as u8g2 does" \
    "0 |$(reader ours.c)
U+4E00 none" "$status $(cat gcc.log)|$(./lookup $codes 4E00)"
g++ -std=c++17 -Wall -Wextra -Werror -x c++ -c -o /dev/null ours.c 2>gcc.log && status=0 ||
    status=$?
check "g++: builds as C++" "0 " "$status $(cat gcc.log)"
avr-gcc -mmcu=atmega328p -Os -Wall -Wextra -Werror -c -o ours.o ours.c 2>gcc.log && status=0 ||
    status=$?
check "avr-gcc: builds, the font in program memory" "0 |.progmem.font" \
    "$status $(cat gcc.log)|$(avr-objdump -h ours.o | grep -o '\.progmem\.font')"

# preview places the glyphs as u8g2 does: each by its advance in whole dots and its offsets from
# the pen on the baseline, as the BDF's readers do.
run preview -f u8g2 --font $misc/wenquanyi_9pt.pcf -t 'Wij 温度'
u8g2=$status$out$err
run preview -f bdf --font $misc/wenquanyi_9pt.pcf -t 'Wij 温度'
check "preview -f u8g2: as the glyphs' own metrics place them" "$status$out$err" "$u8g2"
# fit measures a line as each library does, from the font it would draw with: u8g2's
# u8g2_GetUTF8Width() counts the last glyph by where its ink ends; TFT_eSPI's textWidth() takes a
# space as (ascent + descent) * 2 / 7, a first glyph reaching left of its pen as that much wider,
# and the last glyph by where its ink ends. Each rule is worked out here from the font's own
# records, as the reader reads them.
width_by() { # width_by RULE FONT TEXT: the line's width by the library's rule
    "$python" - "$sources" "$@" <<'PY'
import re, subprocess, sys
here, rule, font, text = sys.argv[1:]
reader = "u8g2font.py" if rule == "u8g2" else "vlwfont.py"
glyphs = {}
for line in subprocess.run(["/usr/bin/python3", here + "/" + reader, font], capture_output=True,
                           text=True, check=True).stdout.splitlines():
    code = int(line.split()[0][2:], 16)
    if rule == "u8g2":
        w, x, d = (int(re.search(k + r"=(-?\d+)", line).group(1)) for k in ("w", "x", "d"))
    else:
        d = int(re.search(r"adv=(\d+)", line).group(1))
        w = int(re.search(r"box=(\d+)x", line).group(1))
        x = int(re.search(r"ofs=(-?\d+),", line).group(1))
    glyphs[code] = (w, x, d)
width = 0
if rule == "u8g2":
    for c in text:
        width += glyphs[ord(c)][2]
    w, x, d = glyphs[ord(text[-1])]
    if w:
        width += w + x - d
else:
    header = subprocess.run(["/usr/bin/python3", here + "/vlwfont.py", "--header", font],
                            capture_output=True, text=True, check=True).stdout
    ascent, descent = (int(re.search(k + r"=(\d+)", header).group(1)) for k in ("ascent", "descent"))
    for i, c in enumerate(text):
        if c == " ":
            width += (ascent + descent) * 2 // 7
            continue
        w, x, d = glyphs[ord(c)]
        if width == 0 and x < 0:
            width -= x
        width += d if i + 1 < len(text) else x + w
print(width)
PY
}
zenhei_texts=('Wij 温度' '（设置）' 'j温 度' '温度设置返回确认取消')
for format in u8g2 vlw; do
    for text in "${zenhei_texts[@]}"; do
        [ "$format" = u8g2 ] && font=widths.c || font=widths.vlw
        "$tool" subset -f "$format" --ascii --font "$zenhei" --size 20 -t "$text" -o "$font"
        width=$(width_by "$format" "$font" "$text")
        run fit -f "$format" --font "$zenhei" --size 20 --screen 1x100 -t "$text"
        check "fit -f $format: \"$text\" as the library measures it" "$width" \
            "$(sed -n 's/.* is \([0-9]*\) dots wide.*/\1/p' <<<"$err")"
    done
done

# The u8g2 array read as a font, as u8g2 reads it: preview from WenQuanYi's strike's is the
# strike's picture, fit from Zen Hei's its measure, show lists its glyph, and a character it lacks
# is an error.
"$tool" subset -f u8g2 --ascii --font $misc/wenquanyi_9pt.pcf -t '温度设置 25℃ (gj)' -o built.c
run preview -f u8g2 --font built.c --screen 128x32 -t '温度 25℃ (gj)' -o built.png
"$tool" preview -f u8g2 --font $misc/wenquanyi_9pt.pcf --screen 128x32 -t '温度 25℃ (gj)' -o face.png
check "preview -f u8g2 --font built.c: the strike's picture" "0|" "$status|$(cmp built.png face.png)"
"$tool" subset -f u8g2 --ascii --font "$zenhei" --size 16 -t '温度设置 25℃' -o built.c
run fit -f u8g2 --font built.c --screen 30x16 -t '温度设置 25℃'
built=$(head -n 1 <<<"$err")
run fit -f u8g2 --font "$zenhei" --size 16 --screen 30x16 -t '温度设置 25℃'
check "fit -f u8g2 --font built.c: the face's width" "$(head -n 1 <<<"$err" | grep -o 'is [0-9]* dots wide')" \
    "$(grep -o 'is [0-9]* dots wide' <<<"$built")"
run show --font built.c 北
check "show --font built.c: a character the font lacks" \
    "1|From: U+5317 in a u8g2 font of 8 glyphs|the font file 'built.c' has no glyph of '北' (U+5317, code B1B1H)" \
    "$status|$(grep '^From' <<<"$out")|$(tail -n 1 <<<"$out")"

# The font built for TFT_eSPI read as a font, as the firmware reads it: fit and preview from it are
# those from the face, show lists its glyph, and a character it lacks is an error, as missing on
# the device; a file cut short names why it cannot be read.
"$tool" subset -f vlw --ascii --font "$zenhei" --size 20 -t '温度设置 25℃' -o built.vlw
run preview -f vlw --font built.vlw --screen 128x32 -t '温度 25℃' -o built.png
"$tool" preview -f vlw --font "$zenhei" --size 20 --screen 128x32 -t '温度 25℃' -o face.png
check "preview -f vlw --font built.vlw: the face's picture" "0|" "$status|$(cmp built.png face.png)"
run fit -f vlw --font built.vlw --screen 60x40 -t '温度设置 25℃'
built=$status$err
run fit -f vlw --font "$zenhei" --size 20 --screen 60x40 -t '温度设置 25℃'
check "fit -f vlw --font built.vlw: the face's measure" "$status$err" "$built"
run preview -f vlw --font built.vlw -t '北京温度'
check "preview from built.vlw: the characters it lacks" \
    "1|<command-line>:1:1: error: the font file 'built.vlw' has no glyph of '北' (U+5317, code B1B1H)
<command-line>:1:4: error: the font file 'built.vlw' has no glyph of '京' (U+4EAC, code BEA9H)" \
    "$status|$err"
run show --font built.vlw 温
check "show --font built.vlw: where the glyph comes from" "0|From: U+6E29 in a TFT_eSPI smooth font of 8 glyphs" \
    "$status|$(grep '^From' <<<"$out")"
head -c 300 built.vlw >cut.vlw
run preview -f vlw --font cut.vlw -t 温
check "a TFT_eSPI font cut short" \
    "1|hzk16tool: error: cannot read the font file 'cut.vlw': it begins as a TFT_eSPI smooth font does, but its glyphs' levels pass its end" \
    "$status|$err"

# There --display names the panel alone, for the formats that order their own dots; an option of
# the layout is refused still.
run fit -f u8g2 --display ssd1306 --font $misc/wenquanyi_9pt.pcf -t 温度设置
check "fit -f u8g2 --display ssd1306: on the display's panel" \
    "0||hzk16tool: measured on the SSD1306's usual panel of 128x64 (--screen names another)
hzk16tool: 0 of 1 string does not fit the 128x64 screen" "$status|$out|$err"
run preview -f u8g2 --display ssd1306 --font $misc/wenquanyi_9pt.pcf -t 温度设置
check "preview -f u8g2 --display ssd1306: on the display's panel" \
    "0|hzk16tool: drawn on the SSD1306's usual panel of 128x64 (--screen names another)|34" \
    "$status|$err|$(wc -l <<<"$out")"
run preview -f u8g2 --scan page --font $misc/wenquanyi_9pt.pcf -t 温度设置
check "preview -f u8g2 --scan page: refused" \
    "2|hzk16tool: the u8g2 format orders the dots as its readers do: it takes no --scan, --reverse-bits or --invert" \
    "$status|$(head -n 1 <<<"$err")"

# Bad input: a name that is no C identifier, a code point past U+FFFF, a glyph too large for its
# record; nothing written.
while IFS='|' read -r what expected message args; do
    read -ra words <<<"$args"
    rm -f bad.c
    run subset -f u8g2 "${words[@]}" -o bad.c
    check "wrong: $what" "$expected|$message|" \
        "$status|$(head -n 1 <<<"$err")|$(ls bad.c 2>/dev/null || true)"
done <<CASES
--name 1bad|2|hzk16tool: the prefix '1bad' is not a C identifier|--name 1bad -t 温
a code point past U+FFFF|1|hzk16tool: error: the glyph of U+1F600 😀 does not fit a u8g2 font: u8g2 keeps glyphs under 16-bit codes, up to U+FFFF|--font /usr/share/fonts/opentype/unifont/unifont_upper.otf -t 😀
a glyph too large for its record|1|hzk16tool: error: the glyph of U+9F98 龘 takes 326 bytes in a u8g2 font, more than a glyph's record holds (255): draw it smaller|--font $zenhei --size 64 -t 龘
CASES

# TFT_eSPI's smooth fonts: the levels of LVGL's 8-bit font of the same face and size, each glyph
# by its own box, offsets and advance; the line's ascent and descent a bitmap strike's cell's, an
# outline face's those of its glyphs' boxes, as LVGL's font of them has its line (full-width
# brackets reach below the cell).
while IFS='|' read -r name args; do
    read -ra font <<<"$args"
    "$tool" subset -f vlw --ascii "${font[@]}" -o ours.vlw menu.txt
    "$tool" subset -f lvgl --bpp 8 --no-compress --ascii "${font[@]}" -o levels.c menu.txt
    check "$name: -f vlw holds the 8-bit levels, records in order of code points" \
        "$(lvgl levels.c)" "$(vlw ours.vlw)"
done <<CASES
Zen Hei at 16|--font $zenhei --size 16
Unifont's PCF|--font $misc/unifont.pcf.gz
CASES
check "-f vlw: the header" "count=106 version=11 size=16 ascent=14 descent=2 bytes=9791" \
    "$(vlw --header ours.vlw)"
for size in 16 20; do
    "$tool" subset -f vlw --font "$zenhei" --size "$size" -t '【温度】（设置）' -o lined.vlw
    "$tool" subset -f lvgl --bpp 8 --font "$zenhei" --size "$size" -t '【温度】（设置）' \
        -o lined.c
    check "-f vlw: Zen Hei at $size on its glyphs' line" \
        "$("$python" "$sources/../lvgl/lvglfont.py" --line lined.c |
            awk -F'[ =]' '{ print "ascent=" $2 - $4 " descent=" $4 }')" \
        "$(vlw --header lined.vlw | grep -o 'ascent=[0-9]* descent=[0-9]*')"
done
"$tool" subset -f vlw-c --ascii --font $misc/unifont.pcf.gz --name menu_font -o menu_font.h \
    menu.txt
cat >sketch.cpp <<'CPP'
#include <stdint.h>
#include "menu_font.h"
int main() { return menu_font[3] == 106 ? 0 : 1; }
CPP
g++ -std=c++17 -Wall -Wextra -Werror -o sketch sketch.cpp 2>gcc.log && ./sketch && status=0 ||
    status=$?
check "-f vlw-c: the file's bytes in PROGMEM, built as C++" \
    "$(md5sum <ours.vlw)|0 |const uint8_t menu_font[] PROGMEM = {" \
    "$("$python" -c '
import re, sys
text = open(sys.argv[1]).read()
sys.stdout.buffer.write(bytes(int(n, 16) for n in re.findall(r"0x([0-9a-f]{2})", text[text.index("= {"):])))' \
    menu_font.h | md5sum)|$status $(cat gcc.log)|$(grep -o 'const uint8_t .* = {' menu_font.h)"
"$tool" subset -f vlw-c --storage ICACHE_RODATA_ATTR --font $misc/unifont.pcf.gz \
    --name f -o f.h -t 温
check "-f vlw-c --storage: its words instead" \
    "const uint8_t f[] ICACHE_RODATA_ATTR = {" "$(grep -o 'const uint8_t .* = {' f.h)"
run subset -f vlw -t 温
check "wrong: -f vlw without -o" "2|hzk16tool: the vlw format is binary: name its file with -o" \
    "$status|$(head -n 1 <<<"$err")"
run subset -f vlw --bpp 4 -t 温 -o bad.vlw
check "wrong: -f vlw --bpp 4" "2|hzk16tool: the vlw format holds 8 bits a pixel: it takes no --bpp 4|" \
    "$status|$(head -n 1 <<<"$err")|$(ls bad.vlw 2>/dev/null || true)"

# --depfile: make, given the rule's file, makes the font again after a string or the font file
# changes, and not otherwise; so does Ninja with the same file as the edge's depfile.
mkdir -p dep/src
cp $misc/unifont.pcf.gz dep/unifont.pcf.gz
printf '%s\n' 'const char *title = "温度";' >dep/src/menu.c
printf '%s\n' 'int unrelated;' >dep/notes.txt
cat >dep/Makefile <<'MAKE'
SOURCES := $(wildcard src/*.c)
font.h: $(SOURCES)
	hzk16tool subset -f u8g2 --ascii --font unifont.pcf.gz --name menu_font -o $@ --depfile font.d $(SOURCES)
-include font.d
MAKE
cat >dep/build.ninja <<'NINJA'
rule font
  command = hzk16tool subset -f u8g2 --ascii --font unifont.pcf.gz --name menu_font -o $out --depfile $out.d src/menu.c
  depfile = $out.d
  deps = gcc
build ninja_font.h: font
NINJA
export PATH="$(dirname "$tool"):$PATH"
made() { # made STEP: whether make and ninja each ran hzk16tool after the step
    local m n
    m=$(make -C dep 2>&1 | grep -c 'hzk16tool subset' || true)
    n=$(ninja -C dep 2>&1 | grep -c 'hzk16tool subset\|\[1/1\]' || true)
    echo "$1: make $m, ninja $n"
}
{
    made "first"
    made "again"
    sleep 1
    printf '%s\n' 'const char *title = "湿度";' >dep/src/menu.c
    made "a string changed"
    made "again"
    sleep 1
    touch dep/unifont.pcf.gz
    made "the font file touched"
    touch dep/notes.txt
    made "another file touched"
} >made.log
check "--depfile: make and ninja make the font when a string or the font changes, and only then" \
    "first: make 1, ninja 1
again: make 0, ninja 0
a string changed: make 1, ninja 1
again: make 0, ninja 0
the font file touched: make 1, ninja 1
another file touched: make 0, ninja 0|font.h: \\
 src/menu.c \\
 unifont.pcf.gz

src/menu.c:

unifont.pcf.gz:" "$(cat made.log)|$(cat dep/font.d)"
# The CMake package's hzk16tool_add_font(), as a firmware's CMakeLists.txt uses it: found with
# find_package() where the build is installed; the font made with the firmware and compiled
# into it, made again after a string changes and not otherwise.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
mkdir -p project/src
printf '%s\n' 'const char *title = "温度";' >project/src/menu.c
cat >project/main.c <<'C'
#include <stdio.h>
#include "menu_font.h"
int main(void) { printf("%u\n", (unsigned)MENU_FONT_COUNT); return 0; }
C
cat >project/CMakeLists.txt <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(firmware C)
find_package(hzk16tool REQUIRED)
add_executable(firmware main.c src/menu.c)
hzk16tool_add_font(firmware SOURCES src/menu.c OUTPUT menu_font.h NAME menu_font
    OPTIONS --font $misc/unifont.pcf.gz)
CMAKE
cmake -S project -B project/build -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >cmake.log 2>&1 &&
    cmake --build project/build >build.log 2>&1 && status=0 || status=$?
first=$(project/build/firmware)
again=$(cmake --build project/build 2>&1 | grep -c 'Making the font' || true)
sleep 1
printf '%s\n' 'const char *title = "设置温度";' >project/src/menu.c
changed=$(cmake --build project/build 2>&1 | grep -c 'Making the font' || true)
check "hzk16tool_add_font(): the font made and compiled, again only after a string changed" \
    "0|2|0|1|4" "$status|$first|$again|$changed|$(project/build/firmware)"
[ "$status" -eq 0 ] || cat cmake.log build.log

run subset -f u8g2 --depfile x.d -t 温
check "wrong: --depfile without -o" \
    "2|hzk16tool: --depfile writes a rule of the file that -o names: name one|" \
    "$status|$(head -n 1 <<<"$err")|$(ls x.d 2>/dev/null || true)"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
