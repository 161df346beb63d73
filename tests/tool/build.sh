#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# hzk16tool build on a firmware tree made here: three fonts of a project file (an LVGL font of
# two faces, a u8g2 font, a C header), each equal byte for byte to subset's with the same options;
# a second build writes nothing; a changed string rewrites only the font that uses it; --check
# names the font out of date and writes nothing; --depfile's rules; and the file's errors, each
# at its place, nothing written. Usage: build.sh BUILD_DIR
set -euo pipefail
readme=$(realpath "$(dirname "$0")/../../README.md")
projectDoc=$(realpath "$(dirname "$0")/../../docs/project-file.md")
source "$(dirname "$0")/tooltest.sh"
misc=/usr/share/fonts/X11/misc
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
zenhei=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc

mkdir -p tree/src/ui tree/src/net tree/src/fonts tree/fonts
cp $misc/wenquanyi_9pt.pcf tree/fonts/
printf '%s\n' 'const char *title = "温度设置";' 'const char *back = "返回";' \
    'void log_it(int x) { ESP_LOGI(TAG, "调试 %d", x); }' >tree/src/ui/menu.c
printf '%s\n' 'const char *status = "网络已连接";' >tree/src/net/wifi.c
printf '%s\n' '#define LABEL "湿度"' >tree/src/ui/labels.h
# A font array among the sources, as another converter wrote it: its strings are none of the
# firmware's.
printf '%s\n' '/* 字库 */' 'static const lv_font_fmt_txt_glyph_dsc_t glyph_dsc[] = { {0} };' \
    'static const char *name = "字库";' >tree/src/ui/logo_font.c
# The translations: the menus in YAML and PO for the LVGL font, the status line in JSON.
mkdir -p tree/i18n
printf '%s\n' 'zh-CN:' '  singular:' '    title: 菜单' '    power: "电源状态"' >tree/i18n/zh.yml
printf '%s\n' 'msgid "Settings"' 'msgstr "设置"' >tree/i18n/zh.po
printf '%s\n' '{ "status": { "offline": "离线" } }' >tree/i18n/status.json
cat >tree/fonts.toml <<TOML
[defaults]
sources = ["src/**/*.c", "src/**/*.h"]
exclude = ["src/fonts/**"]
ascii = true
skip-calls = ["printf", "ESP_LOGI"]

[[font]]
name = "menu16"
output = "src/fonts/menu16.c"
format = "lvgl"
faces = ["$dejavu", "WenQuanYi Zen Hei"]
size = 16
bpp = 4
ranges = ["0x30-0x39"]
translations = ["i18n/*.yml", "i18n/*.po"]
budget = "64 KiB"

[[font]]
name = "status12"
output = "src/fonts/status12.c"
format = "u8g2"
faces = ["fonts/wenquanyi_9pt.pcf"]
sources = ["src/net/*.c"]
translations = ["i18n/*.json"]

[[font]]
output = "src/fonts/oled.h"
faces = ["fonts/wenquanyi_9pt.pcf"]
size = 12
display = "ssd1306"
missing = "skip"
TOML
cd tree
# What build said before its table of fonts.
messages() { sed '/^font  *glyphs  *bytes/,$d' <<<"$err"; }
mtimes() { stat -c '%n %.9Y' src/fonts/*; }
run build
check "build: three fonts, the font array left out with a warning, told once" "0||$(printf '%s\n' \
    "src/ui/logo_font.c: warning: it holds an LVGL font's arrays, whose strings are no firmware's: it is not read")" \
    "$status|$out|$(grep "it is not read" <<<"$err" | sed "s|$PWD/||")"
err=$(grep -v "it is not read" <<<"$err")
check "build: the table of each font's glyphs, bytes a glyph and bytes" \
    "font                      glyphs  bytes/glyph       bytes  run-time  state
menu16                        28         86.9        2432         0  written
status12                       7         31.3         219         0  written
oled                          12         27.3         328         0  written" "$err"
"$tool" subset -f lvgl --ascii --font "$dejavu" --font "$zenhei" --size 16 --bpp 4 2>/dev/null \
    -r 0x30-0x39 --skip-call printf --skip-call ESP_LOGI --name menu16 -o ../menu16.c src/net/wifi.c src/ui/labels.h src/ui/logo_font.c \
    src/ui/menu.c i18n/zh.yml i18n/zh.po
"$tool" subset -f u8g2 --ascii --font fonts/wenquanyi_9pt.pcf --name status12 --skip-call printf \
    --skip-call ESP_LOGI \
    -o ../status12.c src/net/wifi.c i18n/status.json
"$tool" subset --ascii --font fonts/wenquanyi_9pt.pcf --size 12 --display ssd1306 \
    --skip-call printf --skip-call ESP_LOGI \
    --missing skip -o ../oled.h src/net/wifi.c src/ui/labels.h src/ui/logo_font.c src/ui/menu.c \
    2>/dev/null
check "build: each font is subset's with the same options" "same same same" \
    "$(cmp ../menu16.c src/fonts/menu16.c && echo same) $(
        cmp ../status12.c src/fonts/status12.c && echo same) $(cmp ../oled.h src/fonts/oled.h && echo same)"
before=$(mtimes)
sleep 1
run build --quiet
check "build again: nothing written, the warning --quiet held back counted" \
    "0|hzk16tool: --quiet held back 1 warning|$before" "$status|$err|$(mtimes)"
sleep 1
printf '%s\n' 'const char *status = "网络断开";' >src/net/wifi.c
run build --check
check "--check after a string changed: status 1, the fonts out of date named, what comes and goes, nothing written" \
    "1|hzk16tool: error: out of date: menu16, status12, oled
menu16: +开 src/net/wifi.c:1:32
menu16: +断 src/net/wifi.c:1:29
menu16: −已
menu16: −接
menu16: −连
status12: +开 src/net/wifi.c:1:32
status12: +断 src/net/wifi.c:1:29
status12: −已
status12: −接
status12: −连
oled: +开 src/net/wifi.c:1:32
oled: +断 src/net/wifi.c:1:29
oled: −已
oled: −接
oled: −连|$before" \
    "$status|$(sed -n '/out of date/,$p' <<<"$err")|$(mtimes)"
printf '%s\n' 'const char *back = "返回主页";' >src/ui/menu.c
printf '%s\n' 'const char *status = "网络已连接";' >src/net/wifi.c
run build --quiet --depfile fonts.d
check "a string of one font changed: that font alone written" \
    "0|$(grep -v status12 <<<"$before" | sed 's/ .*//')" \
    "$status|$(diff <(echo "$before") <(mtimes) | sed -n 's/^> \([^ ]*\) .*/\1/p' | grep -v status12)"
check "--depfile: a rule of each output on the project file, its inputs and font files" \
    "src/fonts/status12.c: \\
 fonts.toml \\
 src/net/wifi.c \\
 i18n/status.json \\
 fonts/wenquanyi_9pt.pcf" "$(sed "s|$PWD/||g" fonts.d | grep -A4 '^src/fonts/status12.c:')"
# The project file guide's make rule, with the depfile of the build before: nothing to make while the fonts
# are up to date, build again when a source changes.
cat >Makefile <<'MAKE'
FONTS := src/fonts/menu16.c src/fonts/status12.c src/fonts/oled.h
$(FONTS) &: fonts.toml
	hzk16tool build --quiet --depfile fonts.d
-include fonts.d
MAKE
export PATH="$(dirname "$tool"):$PATH"
first=$(make 2>&1 | grep -c 'hzk16tool build' || true)
again=$(make 2>&1 | grep -c 'hzk16tool build' || true)
sleep 1
printf '%s\n' 'const char *status = "网络已断开";' >src/net/wifi.c
changed=$(make 2>&1 | grep -c 'hzk16tool build' || true)
check "make with the depfile: build runs when a source changes, and only then" "0 0 1" \
    "$first $again $changed"
before=$(mtimes)
sleep 1
printf '%s\n' '{ "status": { "offline": "脱机" } }' >i18n/status.json
run build --check
check "--check after a translation changed: its font named" \
    "1|hzk16tool: error: out of date: status12" "$status|$(grep 'out of date' <<<"$err")"
run build --quiet
check "a translation changed: its font alone written" "0|src/fonts/status12.c" \
    "$status|$(diff <(echo "$before") <(mtimes) | sed -n 's/^> \([^ ]*\) .*/\1/p')"
cd ..

# The file's errors, each at its place with status 1, nothing written; a wrong command line 2.
while IFS='|' read -r what line expected; do
    rm -rf bad && mkdir bad && cp tree/src/ui/menu.c bad/
    printf '%b\n' "$line" >bad/fonts.toml
    run build bad/fonts.toml
    check "wrong: $what" "1|$expected|" "$status|$err|$(ls bad/out.c 2>/dev/null || true)"
done <<CASES
budget exceeded|[[font]]\noutput = "out.c"\nformat = "lvgl"\nfaces = ["$zenhei"]\nsources = ["menu.c"]\nbudget = "100 B"|bad/fonts.toml:6:10: error: the font out takes 228 bytes, 128 over its budget of 100 B
an unknown key|[[font]]\noutput = "out.c"\ncolour = "red"|bad/fonts.toml:3:10: error: unknown key 'colour': a font takes subset's options by their long names, and name, output, format, faces, sources, translations, exclude, include, ranges, text, charsets, budget, skip-calls, keys, screen, wrap and long-mode
a wrong value|[[font]]\noutput = "out.c"\nsize = 500|bad/fonts.toml:3:8: error: the size '500' is not a number of pixels from 6 to 128, or WIDTHxHEIGHT of a file of records
a missing face|[[font]]\noutput = "out.c"\nfaces = ["fonts/nowhere.ttf"]|bad/fonts.toml:3:9: error: the face 'fonts/nowhere.ttf' is no file
a family fontconfig lacks|[[font]]\noutput = "out.c"\nfaces = ["No Such Family"]|bad/fonts.toml:3:9: error: the face 'No Such Family' is no file, and fontconfig has no family of that name (it would take DejaVu Sans instead)
not TOML|[[font]\noutput = "out.c"|bad/fonts.toml:1:8: error: Error while parsing table header: expected ']', saw '\\n'
a screen that is no size|[[font]]\noutput = "out.c"\nscreen = "big"|bad/fonts.toml:3:10: error: the screen 'big' is not WIDTHxHEIGHT, each from 1 to 4096 dots (128x64, say)
two fonts of one output|[[font]]\nname = "a"\noutput = "out.c"\nsources = ["menu.c"]\n\n[[font]]\nname = "b"\noutput = "./out.c"\nsources = ["menu.c"]|bad/fonts.toml:6:1: error: the fonts a and b both write 'bad/out.c'
an output that is an input|[[font]]\nname = "a"\noutput = "out.c"\nsources = ["menu.c"]\n\n[[font]]\nname = "b"\noutput = "menu.c"\nsources = ["menu.c"]|bad/fonts.toml:6:1: error: the font b would write over 'bad/menu.c', which the fonts read
wrap without a screen|[[font]]\nname = "menu"\noutput = "out.c"\nwrap = true|bad/fonts.toml:1:1: error: the font menu wraps its lines, but has no 'screen' to wrap them at
a long mode without a screen|[[font]]\nname = "menu"\noutput = "out.c"\nlong-mode = "dot"|bad/fonts.toml:1:1: error: the font menu has a long mode, but no 'screen' for its labels
a long mode of no kind|[[font]]\noutput = "out.c"\nscreen = "64x32"\nlong-mode = "marquee"|bad/fonts.toml:4:13: error: 'long-mode' takes "wrap", "dot", "clip" or "scroll"
CASES

# A sketch folder whose sources' globs take the font it writes: built again, the font it wrote is
# none of its sources, and stays as it was; a hand-written file there is never written over.
mkdir -p sketch
printf '%s\n' 'const char *t = "温度";' 'void f() { show("湿度"); }' >sketch/weather.ino
printf '%s\n' '[[font]]' 'sources = ["*.ino", "*.cpp", "*.h"]' 'output = "weather_font14.h"' \
    'format = "u8g2"' 'faces = ["/usr/share/fonts/X11/misc/wenquanyi_9pt.pcf"]' >sketch/fonts.toml
run build --quiet sketch/fonts.toml
first=$status$err$(sha256sum <sketch/weather_font14.h)
run build sketch/fonts.toml
check "a sketch folder built twice: the second build reads no font of its own" \
    "0|$first|weather_font14                 3         38.0         114         0  unchanged" \
    "$status|0$(sha256sum <sketch/weather_font14.h)|$(tail -n 1 <<<"$err")"
printf '%s\n' '/* the layout of the menu, by hand */' >sketch/menu.h
sed -i 's/weather_font14.h/menu.h/' sketch/fonts.toml
run build sketch/fonts.toml
check "a font over a hand-written source that its globs take: an error, the file kept" \
    "1|sketch/fonts.toml:1:1: error: the font menu would write over 'sketch/menu.h', which the fonts read|/* the layout of the menu, by hand */" \
    "$status|$err|$(cat sketch/menu.h)"

# Defaults apply where they mean something for a font's format: LVGL's include, fallback and depth
# to the lvgl font, the depth alone to lvgl-bin, the layout to c, none of them to u8g2; a font's
# empty string unsets a default.
mkdir -p defaults
printf '%s\n' 'const char *t = "温度";' >defaults/ui.c
printf '%s\n' '[defaults]' 'sources = ["ui.c"]' 'lv-include = "lvgl/lvgl.h"' \
    'fallback = "lv_font_montserrat_14"' 'bpp = 4' 'scan = "page"' "faces = [\"$zenhei\"]" \
    'size = 16' '' '[[font]]' 'output = "a.c"' 'format = "lvgl"' '' '[[font]]' \
    'output = "b.bin"' 'format = "lvgl-bin"' '' '[[font]]' 'output = "c.c"' 'format = "u8g2"' '' \
    '[[font]]' 'output = "d.c"' 'format = "lvgl"' 'lv-include = ""' 'fallback = ""' '' '[[font]]' \
    'output = "e.h"' 'format = "c"' >defaults/fonts.toml
run build --quiet defaults/fonts.toml
count() { grep -c -- "$1" "defaults/$2" || true; }
check "defaults that apply, and one a font unsets" "0||0 1|1 0|4 4|1" \
    "$status|$err|$(count LV_LVGL_H_INCLUDE_SIMPLE a.c) $(count LV_LVGL_H_INCLUDE_SIMPLE d.c)|$(count '&lv_font_montserrat_14' a.c) $(count '&lv_font_montserrat_14' d.c)|$(grep -o '\.bpp = [0-9]' defaults/a.c | tr -dc 0-9) $(od -An -tu1 -j 37 -N 1 defaults/b.bin | tr -d ' ')|$(count 'Layout: --scan page' e.h)"

# A font's ranges and text are glyphs to hold: taken whole, their ASCII too, and never measured on
# its screen; its sources' ASCII waits for ascii = true.
mkdir -p held
printf '%s\n' 'const char *t = "温度 OK";' >held/ui.c
printf '%s\n' '[[font]]' 'sources = ["ui.c"]' 'output = "held.h"' \
    'ranges = ["0x30-0x39"]' 'text = ["晴阴雨雪风速天气预报"]' 'screen = "32x16"' >held/fonts.toml
run build held/fonts.toml
check "ranges and text: held whole, never measured" \
    "0|hzk16tool: the font held: 1 of 1 string does not fit the 32x16 screen|12 10" \
    "$status|$(messages | grep -v 'warning')|$(sed -n 's/^#define HELD_\(ASCII_\)\{0,1\}COUNT //p' held/held.h | paste -sd' ')"

# A source that names a font's types or functions is a source: its strings are read. A font's
# arrays are left out with a warning, and read all the same where the project includes the file.
mkdir -p mentions
printf '%s\n' '#include "lvgl.h"' 'void show(lv_obj_t *label, const lv_font_t *f) {' \
    '    const lv_font_fmt_txt_dsc_t *dsc = (const lv_font_fmt_txt_dsc_t *)f->dsc;' \
    '    lv_label_set_text(label, "温度设置"); }' >mentions/ui.c
printf '%s\n' 'class GlyphCache { const GFXglyph *glyphs; };' 'const char *title = "天气";' \
    >mentions/cache.cpp
printf '%s\n' 'static const lv_font_fmt_txt_glyph_dsc_t glyph_dsc[] = { {0} };' \
    'const char *hint = "字库";' >mentions/font.c
printf '%s\n' '[[font]]' 'sources = ["*.c", "*.cpp"]' 'output = "read.txt"' 'format = "text"' \
    '' '[[font]]' 'sources = ["*.c", "*.cpp"]' 'include = ["font.c"]' 'output = "whole.txt"' \
    'format = "text"' >mentions/fonts.toml
run build mentions/fonts.toml
check "a source that names a font's types is read; a font's arrays left out, or included" \
    "0|mentions/font.c: warning: it holds an LVGL font's arrays, whose strings are no firmware's: it is not read|天度气温置设|天字库度气温置设" \
    "$status|$(messages)|$(tr -d '\n' <mentions/read.txt)|$(tr -d '\n' <mentions/whole.txt)"

# A font's keys: of its JSON translations, the values of those keys alone.
mkdir -p keyed
printf '%s\n' '{ "language": { "type": "中文" }, "strings": { "menu": "菜单", "back": "返回" } }' \
    >keyed/settings.json
printf '%s\n' '[[font]]' 'translations = ["*.json"]' 'keys = ["strings.*"]' 'output = "keyed.txt"' \
    'format = "text"' >keyed/fonts.toml
run build --quiet keyed/fonts.toml
check "keys: the values of those keys alone" "0||单回菜返" "$status|$err|$(tr -d '\n' <keyed/keyed.txt)"

# A font's long mode: its strings measured as a label of that mode shows them, as fit --long-mode
# measures them; a label that scrolls shows them all.
mkdir -p modes
printf '%s\n' 'const char *a = "温度设置返回确认取消温度";' >modes/menu.c
printf '%s\n' '[defaults]' 'sources = ["menu.c"]' 'screen = "64x32"' '' '[[font]]' \
    'output = "dots.c"' 'long-mode = "dot"' '' '[[font]]' 'output = "scrolled.c"' \
    'long-mode = "scroll"' >modes/fonts.toml
run build modes/fonts.toml
check "long-mode: dot reports what its label leaves out, scroll nothing" "0|$(printf '%s\n' \
    'modes/menu.c:1:18: warning: "温度设置返回确认取消温度" wraps to 3 lines, 1 more than the screen'"'"'s 2, which the label leaves out after "..."' \
    'hzk16tool: the font dots: 1 of 1 string does not fit the 64x32 screen')" "$status|$(messages)"

# A font's screen: its strings measured there as fit measures them, wrapped where it says so; each
# that does not fit a warning at its place, the fonts written all the same (a font's folder made
# where it is not there yet).
mkdir -p screen/src screen/i18n
printf '%s\n' 'const char *a = "设置温度。";' 'const char *b = "温度";' >screen/src/menu.c
printf '%s\n' 'zh:' '  wait: 加载中……请稍候' >screen/i18n/zh.yml
cat >screen/fonts.toml <<'TOML'
[defaults]
sources = ["src/*.c"]
translations = ["i18n/*.yml"]

[[font]]
name = "wrapped"
output = "wrapped.c"
screen = "64x32"
wrap = true

[[font]]
name = "cut"
output = "made/fonts/cut.c"      # a folder not there yet, made as Ninja makes an output's
screen = "64x32"

[[font]]
name = "roomy"
output = "roomy.c"
screen = "128x32"
translations = []
TOML
run build screen/fonts.toml
check "screen: the strings that do not fit it, wrapped or not, each at its place" "0|$(printf '%s\n' \
    'screen/i18n/zh.yml:2:9: warning: "加载中……请稍候" wraps to 3 lines, 1 more than the screen'"'"'s 2' \
    'hzk16tool: the font wrapped: 1 of 3 strings do not fit the 64x32 screen' \
    'screen/src/menu.c:1:18: warning: "设置温度。" is 80 dots wide, 16 more than the screen'"'"'s 64' \
    'screen/i18n/zh.yml:2:9: warning: "加载中……请稍候" is 128 dots wide, 64 more than the screen'"'"'s 64' \
    'hzk16tool: the font cut: 2 of 3 strings do not fit the 64x32 screen')|made/fonts/cut.c roomy.c wrapped.c" \
    "$status|$(messages)|$(cd screen && ls wrapped.c made/fonts/cut.c roomy.c | tr '\n' ' ' | sed 's/ $//')"
# A translation that cannot be read fails the run at its place, said once for the two fonts that
# read it; the third font is made, but nothing is written.
rm -rf screen/made screen/roomy.c
printf '%s\n' 'zh: [1, 2' >screen/i18n/zh.yml
run build screen/fonts.toml
check "a translation that cannot be read: its place, and nothing written" \
    "1|screen/i18n/zh.yml:2:1: error: end of sequence flow not found|roomy                          5         34.4         172         0  not written|no" \
    "$status|$(grep error <<<"$err")|$(grep roomy <<<"$err")|$(ls screen/made screen/roomy.c 2>/dev/null || echo no)"

# The README's first fonts, as they stand there: each read back as the firmware reads it.
firstFont() { awk -v start="$1" '$0 ~ start {f=1} f && /^```sh/ {p=1; next} p && /^```/ {exit} p' "$readme"; }
mkdir -p first/src
printf '%s\n' 'void menu(lv_obj_t *label) { lv_label_set_text(label, "温度 25°C"); }' >first/src/menu.c
printf '%s\n' 'void loop() { u8g2.print("湿度设置"); }' >first/menu.ino
(cd first && PATH="$(dirname "$tool"):$PATH" bash -e <(firstFont '^## A first font for LVGL') 2>&1 &&
    PATH="$(dirname "$tool"):$PATH" bash -e <(firstFont '^## A first font for u8g2') 2>&1)
check "the README's first fonts: an LVGL font and a u8g2 font of the strings" \
    "From: U+6E29 in an LVGL C font of 7 glyphs
From: U+6E7F in a u8g2 font of 4 glyphs" \
    "$("$tool" show --font first/menu_font.c 温 | grep From:)
$("$tool" show --font first/menu_font.h 湿 | grep From:)"

# The project file guide's two project files, as they stand there, on trees made for them.
projectFile() { awk -v start="$1" '$0 ~ start {f=1} f && /^```toml/ {p=1; next} p && /^```/ {exit} p' "$projectDoc"; }
mkdir -p readme-lvgl/main/ui readme-lvgl/main/fonts readme-lvgl/i18n readme-u8g2/src \
    readme-u8g2/include readme-u8g2/po
projectFile '^An LVGL firmware' >readme-lvgl/fonts.toml
printf '%s\n' 'const char *t = "设置";' 'void f(void) { ESP_LOGI(TAG, "调试"); }' >readme-lvgl/main/app.c
printf '%s\n' 'const char *title = "主页";' >readme-lvgl/main/ui/title_bar.c
printf '%s\n' 'zh-CN:' '  singular:' '    title: 温度设置' >readme-lvgl/i18n/zh.yml
projectFile '^A u8g2 firmware' >readme-u8g2/fonts.toml
printf '%s\n' 'void setup() { Serial.print("调试"); u8g2.drawUTF8(0, 12, "菜单"); }' \
    >readme-u8g2/src/main.cpp
printf '%s\n' 'msgid "Menu"' 'msgstr "菜单"' '' 'msgid "Back"' 'msgstr "返回"' >readme-u8g2/po/zh_CN.po
run build readme-lvgl/fonts.toml
lvglTable=$err
run build readme-u8g2/fonts.toml
check "the guide's project files: an LVGL firmware's three fonts, a u8g2 firmware's one" \
    "font                      glyphs  bytes/glyph       bytes  run-time  state
menu16                       103         44.7        4604         0  written
title24                        6        182.0        1092         0  written
digits48                      13        266.5        3464         0  written
font                      glyphs  bytes/glyph       bytes  run-time  state
menu12                         4         32.0         128         0  written|0" "$lvglTable
$err|$status"

# The project file guide's CMake rule, on the LVGL project's tree (the fonts a target of their own, instead of
# the sources of a firmware that would need LVGL's headers): Ninja runs the build once, then not
# until a translation changes.
{
    printf '%s\n' 'cmake_minimum_required(VERSION 3.20)' 'project(firmware C)' \
        'add_library(firmware STATIC main/app.c)'
    awk '/^With CMake \(3.20/ {f=1} f && /^```cmake/ {p=1; next} p && /^```/ {exit} p' "$projectDoc" |
        sed 's/^target_sources(firmware PRIVATE ${FONTS})$/add_custom_target(fonts ALL DEPENDS ${FONTS})/'
} >readme-lvgl/CMakeLists.txt
export PATH="$(dirname "$tool"):$PATH"
fontRuns() { cmake --build readme-lvgl/build 2>&1 | grep -c "The firmware's fonts" || true; }
cmake -S readme-lvgl -B readme-lvgl/build -G Ninja >/dev/null
first=$(fontRuns)
again=$(fontRuns)
sleep 1
printf '%s\n' 'zh-CN:' '  singular:' '    title: 湿度设置' >readme-lvgl/i18n/zh.yml
changed=$(fontRuns)
after=$(fontRuns)
check "the guide's CMake rule: the fonts built, then again only after a translation changed" \
    "1 0 1 0" "$first $again $changed $after"

# --skip-call: the literals of those calls left out, however deep among their arguments, raw
# strings and character literals too; a call's name whole (an arrow's too), or its last part,
# whatever stands before it.
cat >calls.c <<'C'
const char *title = "温度";
void f(int x) {
    printf("调试 %d", x);
    ESP_LOGI(TAG, "日志 %s", "内层");
    Serial.print("串口");
    std::printf("标准");
    show(printf_format("格式"), R"(原始)", '字');
    ESP_LOGI(TAG, R"(原始日志)");
    LOG ( "空格" );
}
void g(int n) { n=printf("等号"); f(n,printf("逗号")); uart->print("箭头"); n-printf("减号"); }
C
run subset -f text --skip-call printf --skip-call ESP_LOGI --skip-call Serial.print \
    --skip-call LOG --skip-call 'uart->print' calls.c
check "--skip-call: the literals of those calls left out" "0|原始字度式格温|" "$status|$out|$err"
run fit --screen 40x16 --skip-call printf -t 温度 calls.c
check "fit --skip-call: printf's string not measured, the next one's a format measured without its %s" \
    "1|calls.c:4:20: note: \"日志 %s\" is 40 dots wide besides %s, which cannot be measured before it is printed
calls.c:8:22: warning: \"原始日志\" is 64 dots wide, 24 more than the screen's 40" \
    "$status|$(head -n 2 <<<"$err")"
# --check of fonts whose characters a text holds, that cannot be read back, that are missing,
# and of one whose characters stay while its bytes change.
mkdir -p checked && cat >checked/fonts.toml <<'TOML'
[[font]]
name = "words"
format = "text"
output = "words.txt"
sources = ["m.c"]
[[font]]
name = "flash"
format = "bin"
output = "flash.bin"
sources = ["m.c"]
[[font]]
name = "gone"
format = "text"
output = "gone.txt"
sources = ["m.c"]
[[font]]
name = "order"
output = "order.h"
sources = ["o.c"]
TOML
printf '%s\n' 'const char *a = "温度设置";' >checked/m.c
printf '%s\n' 'const char *o = "温度";' >checked/o.c
(cd checked && "$tool" build --quiet)
printf '%s\n' 'const char *a = "温度调整";' >checked/m.c
rm checked/gone.txt
sed -i 's/^output = "order.h"/output = "order.h"\nscan = "column"/' checked/fonts.toml
run build --check checked/fonts.toml
check "--check: a text's characters, a binary font's none, a missing font, the same characters" \
    "1|hzk16tool: error: out of date: words, flash, gone, order
words: +整 checked/m.c:1:27
words: +调 checked/m.c:1:24
words: −置
words: −设
flash: its characters cannot be read back from 'checked/flash.bin'
gone: missing
order: the same characters, other bytes" "$status|$(sed -n '/out of date/,$p' <<<"$err")"

# build --preview: each font's strings drawn with the font it made (with its faces, for a format
# that is not read back), into a folder of its own, and one index.html of them all; fit and
# preview of one font of the project.
mkdir -p shown && cat >shown/fonts.toml <<TOML
[defaults]
sources = ["ui.c"]
[[font]]
name = "menu"
format = "lvgl"
output = "menu.c"
font = "$zenhei"
size = 16
screen = "48x40"
wrap = true
[[font]]
name = "flash"
format = "bin"
output = "flash.bin"
screen = "32x16"
[[font]]
name = "words"
format = "text"
output = "words.txt"
TOML
printf '%s\n' 'void f(void) { lv_label_set_text(l, "温度设置"); lv_label_set_text(l, "返回"); }' >shown/ui.c
run build --quiet --preview shown/pictures shown/fonts.toml
check "build --preview: a folder a font, one index" \
    "0|hzk16tool: --quiet held back 1 warning|flash/shown_ui.c-1-76.png flash/shown_ui.c-1.png index.html menu/shown_ui.c-1-76.png menu/shown_ui.c-1.png" \
    "$status|$err|$(cd shown/pictures && find . -type f | sed 's|^./||' | sort | tr '\n' ' ' | sed 's/ $//')"
"$tool" preview -f lvgl --font shown/menu.c --screen 48x40 --wrap -o shown/alone/ shown/ui.c 2>/dev/null
check "build --preview: a font's pictures as preview draws them with the font made" "same same" \
    "$(cmp shown/alone/shown_ui.c-1.png shown/pictures/menu/shown_ui.c-1.png && echo same) $(
        cmp shown/alone/shown_ui.c-1-76.png shown/pictures/menu/shown_ui.c-1-76.png && echo same)"
check "build --preview: the index shows every font, the one of no glyphs said" \
    '<h1>menu <small>(lvgl, 48x40)</small></h1>
<h2>2 strings on the 48x40 screen</h2>
<h1>flash <small>(bin, 32x16)</small></h1>
<h2>2 strings on the 32x16 screen</h2>
<p>1 of them do not fit.</p>
<h1>words <small>(text)</small></h1>
<p>The text format holds no glyphs to draw with.</p>' \
    "$(grep -E '<h1>|<h2>|<p>' shown/pictures/index.html)"
run fit --project shown/fonts.toml --font flash
check "fit --project --font: the font's screen, faces and inputs" \
    "1|shown/ui.c:1:38: warning: \"温度设置\" is 64 dots wide, 32 more than the screen's 32
hzk16tool: 1 of 2 strings do not fit the 32x16 screen" "$status|$err"
run fit --project shown/fonts.toml --font menu --warn-only
check "fit --project --font: with other options" \
    "0|hzk16tool: 0 of 2 strings do not fit the 48x40 screen" "$status|$err"
run preview --project shown/fonts.toml --font menu
check "preview --project --font: as preview with its options" \
    "0|$("$tool" preview -f lvgl --font "$zenhei" --size 16 --screen 48x40 --wrap shown/ui.c 2>&1)" \
    "$status|$out"
for wrong in 'fit --project shown/fonts.toml|2|hzk16tool: --project needs --font NAME, the name of one of its fonts: menu, flash, words' \
    'fit --project shown/fonts.toml --font none|1|hzk16tool: error: the project file '"'"'shown/fonts.toml'"'"' has no font '"'"'none'"'"' (its fonts: menu, flash, words)' \
    'fit --project shown/fonts.toml --font menu other.c|2|hzk16tool: with --project, the inputs are the font'"'"'s: '"'"'other.c'"'"' is one too many' \
    'build --check --preview out shown/fonts.toml|2|hzk16tool: --check writes nothing, and --preview writes pictures: give one of them'; do
    IFS='|' read -r words code message <<<"$wrong"
    run $words
    check "wrong: $words" "$code|$message" "$status|$(head -n 1 <<<"$err")"
done

# Whole character sets, from the system's data: each set's size and a few of its characters
# (的 is of the first level of the common characters, 丂 of GBK alone, 們 of Big5 alone).
count() { python3 -c 'import sys; print(len(sys.stdin.read().rstrip("\n")))'; }
while IFS='|' read -r set size has lacks; do
    text=$("$tool" subset -f text --charset "$set" -o - 2>&1)
    check "--charset $set: $size characters, $has among them, not $lacks" "$size yes no" \
        "$(count <<<"$text") $(grep -q "$has" <<<"$text" && echo yes || echo no) $(
            grep -q "$lacks" <<<"$text" && echo yes || echo no)"
done <<'SETS'
gb2312|7445|的|丂
gbk|21791|丂|‧
big5|13493|們|丂
common-3500|3500|的|丂
common-6500|6500|们|丂
ascii|95|~|的
SETS
run subset --charset big5 -t 温度 -o big5.h
check "--charset: what the font lacks counted in one warning, the rest written" \
    "0|hzk16tool: warning: --charset big5: 8828 of its 13493 characters have no glyph in the font file '$(dirname "$tool")/hzk16': '¯' (U+00AF), 'ˊ' (U+02CA), 'ˋ' (U+02CB), 'ˍ' (U+02CD), '˙' (U+02D9), '–' (U+2013), '‥' (U+2025), '‧' (U+2027) and 8820 more; they are left out|4666" \
    "$status|$err|$(grep -c '^    /\* ' big5.h)"
run subset --charset big5 --missing error -t 温 -o big5.h
check "--charset --missing error: each an error, nothing written" \
    "1|--charset big5: error: '¯' (U+00AF) has no GB2312 code|no" \
    "$status|$(head -n 1 <<<"$err")|$(cmp -s big5.h /dev/null && echo written || echo no)"
run subset --charset big5 -t 丂 -o gone.h
check "--charset: a string's own character without a glyph is an error at its place" \
    "1|<command-line>:1:1: error: '丂' (U+4E02) has no GB2312 code; code page 936 has it (8140H), and a font of the whole code page (--font) serves it" \
    "$status|$(grep -v 'warning' <<<"$err")"
printf '%s\n' '# one of my own' '温' '  U+4E00-U+4E02 # a range' 'U+3000' '' >mine.txt
run subset -f text --charset-file mine.txt
check "--charset-file: characters and ranges, comments and blank lines left out" \
    "0|　一丁丂温|" "$status|$out|$err"
for wrong in 'a word|mine.txt:1:1: error: '"'"'a word'"'"' is no character and no range U+XXXX-U+YYYY' \
    '  U+9FFF-U+9000|mine.txt:1:3: error: '"'"'U+9FFF-U+9000'"'"' ends before it begins' \
    'U+110000|mine.txt:1:1: error: '"'"'U+110000'"'"' reaches past U+10FFFF, the last code point'; do
    printf '%s\n' "${wrong%%|*}" >mine.txt
    run subset -f text --charset-file mine.txt
    check "wrong: --charset-file of '${wrong%%|*}'" "1|${wrong#*|}" "$status|$err"
done
run subset --charset big6 -t 温
check "wrong: --charset of no set" \
    "2|hzk16tool: --charset: unknown set 'big6' (gb2312, gbk, big5, common-3500, common-6500, ascii)" \
    "$status|$(head -n 1 <<<"$err")"
run fit --screen 16x16 --charset gb2312 -t 温
check "fit --charset: the set held, never measured" \
    "0|hzk16tool: 0 of 1 string does not fit the 16x16 screen" "$status|$err"
mkdir -p sets && printf '%s\n' '温' >sets/own.txt && cat >sets/fonts.toml <<'TOML'
[[font]]
output = "sets.txt"
format = "text"
charsets = ["ascii"]
charset-file = "own.txt"
TOML
run build --quiet sets/fonts.toml
check "a project's charsets and charset-file (relative to it)" \
    "0| !\"#\$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_\`abcdefghijklmnopqrstuvwxyz{|}~温" \
    "$status|$(cat sets/sets.txt)"

# A whole set as a font for flash in a project: its bytes in the table, the font read back.
mkdir -p whole && cat >whole/fonts.toml <<TOML
[[font]]
output = "whole.bin"
format = "flash"
font = "$misc/wenquanyi_9pt.pcf"
charsets = ["gb2312"]
TOML
run build whole/fonts.toml
check "a project's font for flash of the whole of GB2312" \
    "0|whole                       7445         23.9      178128         0  written|From: U+6E29 in a font for flash of 7445 glyphs" \
    "$status|$(grep written <<<"$err")|$("$tool" show --font whole/whole.bin 温 | sed -n 3p)"

# A declaration's type names it as a call's name does (parentheses or braces); a comment marker
# leaves out the literals of its line, or of the next where it stands alone; a project's exclude
# takes lines of a file.
cat >declared.ino <<'C'
WiFiManagerParameter custom_bl("LCDBL", "屏幕亮度（1-100）", "50", 3);
static WiFiManagerParameter custom_ip{"ip", "地址"};
const char *set_rotation = "<br/>显示方向设置"; // hzk16tool: not shown
const char *kept = "保留"; /* a comment */
  // hzk16tool: not shown
const char *page = "网页";
/* hzk16tool: not shown */ const char *hidden = "隐藏";
void setup() { tft.drawString("温度", 0, 0); }
const char *seven = "七行";
const char *eight = "八行";
const char *nine = "九行";
C
run subset -f text --skip-call WiFiManagerParameter declared.ino
check "--skip-call by a declaration's type, and the not-shown marker" "0|七九保八度温留行|" \
    "$status|$out|$err"
mkdir -p excluded && cp declared.ino excluded/ && cat >excluded/fonts.toml <<'TOML'
[[font]]
output = "out.txt"
format = "text"
sources = ["*.ino"]
exclude = ["declared.ino:9-10", "declared.ino:4"]
skip-calls = ["WiFiManagerParameter"]
TOML
(cd excluded && "$tool" build >/dev/null 2>&1)
check "exclude of a file's lines: their literals left out" "九度温行" "$(cat excluded/out.txt)"
for wrong in 'declared.ino:10-9|excluded/fonts.toml:5:11: error: the lines '"'"'declared.ino:10-9'"'"' of '"'"'exclude'"'"' are no range: give FILE:FIRST-LAST, from line 1' \
    'none.ino:3|excluded/fonts.toml:5:11: error: '"'"'exclude'"'"' names lines of '"'"'none.ino'"'"', which is no file'; do
    sed -i "s/^exclude = .*/exclude = [\"${wrong%%|*}\"]/" excluded/fonts.toml
    run build excluded/fonts.toml
    check "wrong: exclude of lines ${wrong%%|*}" "1|${wrong#*|}" "$status|$err"
done

# With --ascii, what a format's conversions and a number's prints can print is taken with the
# literals' own ASCII: the clock's temperatures, times and address show whole. %c is a warning.
cat >clock.ino <<'C'
void loop() {
  u8g2.printf("%02u:%02u", h, m);
  sprintf(line, "%x", id);
  u8g2.print(temperature);
  tft.drawNumber(rssi, 0, 0);
  s = String(humidity) + "%%";
  sprintf(line, "%c", key);
}
C
run subset -f text --ascii clock.ino
check "--ascii: the characters that conversions and prints of numbers print" \
    "0| %-.0123456789:abcdefux|clock.ino:4:3: note: u8g2.print draws text that no literal holds: its glyphs are known only when the firmware runs
clock.ino:7:18: warning: %c prints a character that no literal holds: its glyph is taken only where a literal or a range holds it" \
    "$status|$out|$err"

# The draw calls given text that no literal holds, at their names; a literal in a wrapper, a
# parenthesis or a condition counts, one in a subscript does not, and a macro's name is a constant.
cat >runtime.c <<'C'
void show(void) {
    tft.drawString(sk["cityname"].as<String>(), 10, 20);
    u8g2.print(info.weather);
    lv_label_set_text(label, buf);
    lv_label_set_text(label, LV_SYMBOL_WIFI);
    lv_label_set_text(label, _("设置"));
    lv_label_set_text(label, on ? ("开") : "关");
    u8g2.drawUTF8(0, 10, names[i]);
    display.print(0, 0, id(font), text);
    display.print(0, 0, id(font), "日");
    Serial.print(x);
    log(lv_label_set_text(l, t));
}
C
run subset -f text --skip-call Serial.print --skip-call log runtime.c
check "draws of text that no literal holds: a note each" \
    "0|关开日置设|runtime.c:2:5: note: tft.drawString draws text that no literal holds: its glyphs are known only when the firmware runs
runtime.c:3:5: note: u8g2.print draws text that no literal holds: its glyphs are known only when the firmware runs
runtime.c:4:5: note: lv_label_set_text draws text that no literal holds: its glyphs are known only when the firmware runs
runtime.c:8:5: note: u8g2.drawUTF8 draws text that no literal holds: its glyphs are known only when the firmware runs
runtime.c:9:5: note: display.print draws text that no literal holds: its glyphs are known only when the firmware runs" \
    "$status|$out|$err"
mkdir -p runtime && cp runtime.c clock.ino runtime/ && cat >runtime/fonts.toml <<'TOML'
[[font]]
output = "runtime.txt"
format = "text"
sources = ["runtime.c"]
[[font]]
output = "clock.txt"
format = "text"
ascii = true
sources = ["*.ino", "runtime.c"]
TOML
run build runtime/fonts.toml
check "build: the draws of run-time text counted for each font, each told once" \
    "0|8|runtime                        0            -          16         7  written
clock                          0            -          44         8  written" \
    "$status|$(grep -c 'draws text that no literal holds' <<<"$err")|$(grep 'written' <<<"$err")"

run subset --skip-call 'no such' calls.c
check "wrong: --skip-call of no name" \
    "2|hzk16tool: --skip-call: 'no such' is no name of a function or macro" \
    "$status|$(head -n 1 <<<"$err")"

# --font takes a family's name as fontconfig knows it, and the face of the collection it names.
"$tool" subset -f lvgl --font "WenQuanYi Zen Hei Mono" --size 16 --name f -t 温度 -o family.c
"$tool" subset -f lvgl --font "$zenhei" --face-index 1 --size 16 --name f -t 温度 -o file.c
check "--font by a family's name: its face" same "$(cmp family.c file.c && echo same)"
run subset --font "No Such Family" -t 温 -o none.h
check "--font by a family fontconfig lacks: no substitute" \
    "1|hzk16tool: error: cannot read the font file 'No Such Family': No such file or directory, and fontconfig has no family of that name (it would take DejaVu Sans instead)|" \
    "$status|$err|$(ls none.h 2>/dev/null || true)"
run build --colour
check "wrong: an unknown option" "2" "$status"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
