#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Runs the real hzk16tool as a firmware writer does: its usage texts and statuses, show against
# the font file's bytes, subset from C sources in UTF-8 and GBK, from standard input and from -t,
# and its errors, each with its exact message; a failed run leaves an output file as it was.
# Usage: hzk16tool.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/tooltest.sh"

# The usage texts.
run --help
check "--help: status 0" 0 "$status"
check "--help: the usage line first" "usage: hzk16tool [--help] [--version] <command> [<args>]" \
    "$(head -n 1 <<<"$out")"
run --version
check "--version" "0 hzk16tool 1.0.0" "$status $out"
run subset --help
check "subset --help: the usage line first" \
    "0 usage: hzk16tool subset [<options>] [-t <text>]... [<file>...]" "$status $(head -n 1 <<<"$out")"
run show -h
check "show -h" "0 usage: hzk16tool show [<options>] <text>..." "$status $(head -n 1 <<<"$out")"

# A wrong command line: what is wrong, the usage line, status 2, nothing on standard output.
subset_usage="usage: hzk16tool subset [<options>] [-t <text>]... [<file>...]
Try 'hzk16tool subset --help'."
while IFS='|' read -r what message args; do
    read -ra words <<<"$args"
    run "${words[@]}"
    if [ "${words[0]:-}" == subset ]; then usage=$subset_usage; else
        usage="usage: hzk16tool [--help] [--version] <command> [<args>]
Try 'hzk16tool --help'."
    fi
    check "wrong: $what" "2|hzk16tool: $message
$usage|" "$status|$err|$out"
done <<'CASES'
no command|no command given|
an unknown command|'frob' is not a command (show, subset, gb2312, preview, font, fit or build)|frob
an unknown option|unknown option '--frobnicate'|subset --frobnicate -t 啊
an option without its value|option '-o' needs a value|subset -t 啊 -o
an unknown format|unknown format 'hex' (c, bin, hzk16, asm, lvgl, lvgl-bin, flash, bdf, u8g2, vlw, vlw-c, text or ranges)|subset -f hex -t 啊
bin without -o|the bin format is binary: name its file with -o|subset -f bin -t 啊
hzk16 without -o|the hzk16 format is binary: name its file with -o|subset --format=hzk16 -t 啊
a prefix that is no identifier|the prefix '9x' is not a C identifier|subset --name 9x -t 啊
an unknown encoding|unknown encoding 'latin1' (utf-8 or gbk)|subset --encoding latin1 -t 啊
an unknown action|unknown action 'ignore' for --missing (error or skip)|subset --missing ignore -t 啊
no input|no input: name files, - for standard input, or -t TEXT|subset -f c
an unknown display|unknown display 'ili9341' ('--display list' names them)|subset --display ili9341 -t 啊
an unknown scan|unknown scan 'diagonal' (row, page or column)|subset --scan diagonal -t 啊
hzk16 with a layout|the hzk16 format holds rows of full-width glyphs only: it takes no layout and no --ascii|subset -f hzk16 -o x --scan page -t 啊
CASES

# show: what the window shows, with the font file's bytes in its listings.
run show 啊
check "show 啊: status 0" 0 "$status"
check "show 啊: the captions" "啊
它的内码是：B0A1H
字模的起始地址是：B040H
它的字模是： (汇编格式)" "$(head -n 4 <<<"$out")"
check "show 啊: the assembler listing, a line of eight" \
    "$(font_record B0A1 | tr a-f A-F | sed 's/../&H,/g; s/,$//; s/\(\([^,]*,\)\{8\}\)/\1\n/g')" \
    "$(sed -n 5,8p <<<"$out")"
check "show 啊: the C listing, a line of seven" \
    "它的字模是： (C语言格式)
$(font_record B0A1 | tr a-f A-F | sed 's/../0x&,/g; s/,$//; s/\(\([^,]*,\)\{7\}\)/\1\n/g')" \
    "$(sed -n '9,$p' <<<"$out")"
run show a丂
check "show: the field's message, the not-in-file message, status 1" "1|a
请输入中文

丂
它的内码是：8140H
字模的起始地址是：FFFE7BE0H
它的字模是： (汇编格式)
它的字模是： (C语言格式)
你所查得字在UCDOS的HZK16中没有收录|" "$status|$out|$err"

# subset from a C file: only the literals' characters, in the order of their codes.
cat >menu.c <<'C'
/* 菜单：温度与湿度 */
static const char *const items[] = { "温度", "湿度" }; // 设置
static const char unit[] = u8"℃";
C
run subset -f bin -o menu.bin menu.c
check "subset -f bin from a C file" "0||$(printf '0004a1e6b6c8caaacec2'; font_record A1E6; font_record B6C8; font_record CAAA; font_record CEC2)" \
    "$status|$err|$(od -An -v -tx1 menu.bin | tr -d ' \n')"
run subset --all-text -f bin -o all.bin menu.c
check "--all-text takes the comments' characters too" "0 000a" "$status $(head -c 2 all.bin | od -An -tx1 | tr -d ' \n')"

# The same source kept in GBK, and through standard input (every character of a text).
iconv -f UTF-8 -t GBK menu.c >menu-gbk.c
run subset --encoding gbk -f bin -o gbk.bin menu-gbk.c
check "a GBK source gives the same glyphs" "0 $(od -An -tx1 menu.bin)" "$status $(od -An -tx1 gbk.bin)"
printf '温度' | "$tool" subset -f bin -o stdin.bin - && status=0 || status=$?
check "standard input" "0 0002b6c8cec2" "$status $(head -c 6 stdin.bin | od -An -tx1 | tr -d ' \n')"

# Half-width ASCII: the printable characters used, in a second section of the binary output,
# laid out like the rest (here in pages: 一 is row 7, so bit 7 of each of its first 15 bytes).
run subset --ascii --display ssd1306 -f bin -o ascii.bin -t '一 A一'
check "--ascii: a second section, in the display's layout" \
    "0|0001d2bb$(printf '80%.0s' $(seq 15))00$(printf '00%.0s' $(seq 16))000200200041$(printf '00%.0s' $(seq 16))0080601010608000003f020202023f00" \
    "$status|$(od -An -v -tx1 ascii.bin | tr -d ' \n')"
run subset --display list
check "--display list names the controllers" "0 ssd1306   --scan page   128 x 64 or 128 x 32 OLED: pages of 8 rows, the top dot in bit 0" \
    "$status $(grep ssd1306 <<<"$out")"

# gb2312: each string that holds Chinese, as GB2312 bytes, behind its place.
cat >strings.c <<'C'
/* 注释 "不算" */
const char *t = "温度: 25℃";
const char *u = "ascii";
const char *v = u8"设置C" /* 确认 */;
C
run gb2312 strings.c -t 返回
check "gb2312" '0|strings.c:2: "\xCE\xC2\xB6\xC8: 25\xA1\xE6" /* 温度: 25℃ */
strings.c:4: "\xC9\xE8\xD6\xC3" "C" /* 设置C */
<command-line>:1: "\xB7\xB5\xBB\xD8" /* 返回 */|' "$status|$out|$err"
printf 'a = "直角⊿边";\nb = "温度";\nc = R"(⊿\\中)";\n' >stray.c
run gb2312 --missing skip stray.c
check "gb2312 --missing skip: a string with a stray character kept as it was, with a warning" \
    '0|stray.c:1: "直角⊿边" /* 直角⊿边 */
stray.c:2: "\xCE\xC2\xB6\xC8" /* 温度 */
stray.c:3: "⊿\\中" /* ⊿\中 */|stray.c:1:12: warning: '"'⊿'"' (U+22BF) has no GB2312 code; the string is kept as it was
stray.c:3:8: warning: '"'⊿'"' (U+22BF) has no GB2312 code; the string is kept as it was' "$status|$out|$err"
iconv -f utf-8 -t gbk strings.c >strings-gbk.c
run gb2312 --encoding gbk strings-gbk.c
check "gb2312 --encoding gbk: the comments in GBK, as the file is" \
    "0|$(printf 'strings-gbk.c:2: "\\xCE\\xC2\\xB6\\xC8: 25\\xA1\\xE6" /* 温度: 25℃ */\nstrings-gbk.c:4: "\\xC9\\xE8\\xD6\\xC3" "C" /* 设置C */' | iconv -f utf-8 -t gbk | od -An -c)" \
    "$status|$(printf '%s' "$out" | od -An -c)"
rm strings-gbk.c
run gb2312 -t '温丂'
check "gb2312: a character without a code" "1|<command-line>:1:4: error: '丂' (U+4E02) has no GB2312 code|" \
    "$status|$err|$out"

# preview: in the terminal, and what does not fit.
run preview --screen 16x16 -t 一一
check "preview: a screen too small" "0|hzk16tool: warning: the text does not fit the 16x16 screen: it overflows it by 16 dots below" \
    "$status|$err"
check "preview: the screen in its frame" "┌────────────────┐
│                │
│                │
│                │
│▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄ │
│                │
│                │
│                │
│                │
└────────────────┘" "$out"
run preview --display pcd8544 -t 一
check "preview: --display without --screen draws the controller's usual panel, and says so" \
    "0|hzk16tool: drawn on the PCD8544's usual panel of 84x48 (--screen names another)|$((84 + 2))|26" \
    "$status|$err|$(head -n 1 <<<"$out" | wc -m | awk '{ print $1 - 1 }')|$(wc -l <<<"$out")"
# Each text on a line of its own; wrapped at the right edge, or with --no-wrap cut off there.
run preview --screen 24x32 -t 一一 -t 丨
check "preview: the second 一 wraps, and 丨 falls below the screen" \
    "0|hzk16tool: warning: the text does not fit the 24x32 screen: it overflows it by 16 dots below|│▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄         │|2|0" \
    "$status|$err|$(sed -n 5p <<<"$out")|$(grep -c '^│▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄         │$' <<<"$out")|$(grep -c █ <<<"$out")"
run preview --screen 24x32 --no-wrap -t 一一 -t 丨
check "preview --no-wrap: the second 一 cut off at the edge, 丨 on the next line" \
    "0|hzk16tool: warning: the text does not fit the 24x32 screen: it overflows it by 8 dots to the right|│▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄▄│|8|│       █                │" \
    "$status|$err|$(sed -n 5p <<<"$out")|$(grep -c '^│       █                │$' <<<"$out")|$(sed -n 10p <<<"$out")"
run preview --scale 0 -t 一
check "preview: a wrong scale" "2 hzk16tool: the scale '0' is not a number from 1 to 32" "$status $(head -n 1 <<<"$err")"

# preview from files: each string on a screen of its own with its place above it, read as the
# compiler reads it (a run of byte escapes, \n); ASCII-only literals of C files and empty lines are
# not drawn; the texts of -t share a screen; -o draws every screen in one PNG, one below another.
printf 'const char *a = "一";\nconst char *b = "ok";\nconst char *c = "\\xD2\\xBB\\n丨一丨";\n' >screens.c
run preview --exec-charset gbk --screen 24x32 screens.c
same=$("$tool" preview --screen 24x32 -t 一 -t 丨一丨 2>/dev/null)
check "preview FILE: each string on a screen of its own, at its place, as the compiler reads it" \
    "0|screens.c:1:18:|screens.c:3:18:|38|$same|screens.c:3:18: warning: the string does not fit the 24x32 screen: it overflows it by 32 dots below" \
    "$status|$(sed -n 1p <<<"$out")|$(sed -n 20p <<<"$out")|$(wc -l <<<"$out")|$(sed -n '21,$p' <<<"$out")|$err"
out=$(printf 'ok\n\n丨\n' | "$tool" preview -t 一 -t 一 - 2>&1)
check "preview -: the texts first on one screen, then each line that is not empty below its place" \
    "<stdin>:1:1:|<stdin>:3:1:|34|$("$tool" preview -t 一 -t 一)" \
    "$(sed -n 17p <<<"$out")|$(sed -n 26p <<<"$out")|$(wc -l <<<"$out")|$(sed -n 1,16p <<<"$out")"
run preview --exec-charset gbk --screen 24x32 -o screens.png screens.c
check "preview -o: the two screens one below the other, each in its frame, below its place (16 + 4 pixels)" \
    "0|PNG image data, 112 x 328" "$status|$(file -b screens.png | cut -d, -f1-2)"
run preview --exec-charset gbk -o lines.png screens.c -t 一
check "preview -o without a screen: the strings' lines one below another" \
    "0|PNG image data, 192 x 256" "$status|$(file -b lines.png | cut -d, -f1-2)"
printf 'int x = 1;\nconst char *s = "ok";\n' >ascii.c
while IFS='|' read -r what expected args; do
    read -ra words <<<"$args"
    run preview "${words[@]}"
    check "preview: $what" "1|${expected//\\n/$'\n'}|" "$status|$err|$out"
done <<'CASES'
a text given as once, without -t|hzk16tool: error: cannot read '温度': No such file or directory\nhint: preview draws the strings of files; a text to draw is given with -t:\nhint:     hzk16tool preview -t '温度'|温度
no string to draw|hzk16tool: error: no string to draw: the C files' literals hold no character beyond ASCII, and the other inputs are empty (--all-text draws every line)|ascii.c
CASES
# gb2312's output, its strings in byte escapes, draws as the strings it was made from.
"$tool" gb2312 strings.c >converted.c
check "preview: gb2312's output draws as its source" "$("$tool" preview strings.c | grep -v '^strings.c:')" \
    "$("$tool" preview converted.c | grep -v '^converted.c:')"
# Every command reads a literal's escaped bytes by one rule: UTF-8 where all of them are, else GBK.
"$tool" subset -f bin -o source.bin strings.c
run subset -f bin -o converted.bin converted.c
check "subset: gb2312's output gives the glyphs of its source" "0|$(od -An -tx1 source.bin)" \
    "$status|$(od -An -tx1 converted.bin)"
printf 'const char *s = "\\xE8\\xAE\\xBE\\xE7\\xBD\\xAE\\xE6\\xB8\\xA9\\xE5\\xBA\\xA6";\nconst char *g = "\\xCA\\xD6\\xB6\\xAF\\U0001F600";\n' >escaped.c
run fit --screen 48x16 escaped.c
check "fit: a literal of UTF-8 bytes as the firmware shows it; one with a character without a glyph not measured" \
    "1|escaped.c:1:18: warning: \"设置温度\" is 64 dots wide, 16 more than the screen's 48
escaped.c:2:34: error: '😀' (U+1F600) has no GB2312 code
hzk16tool: 1 of 2 strings do not fit the 48x16 screen, and 1 could not be measured: it holds a character without a glyph" \
    "$status|$err"
# A control character takes no room and has no glyph: a warning at its place, in fit and preview.
printf 'const char *s = "温\\t度\\a";\r\nconst char *t = "温\t度";\r\n' >tab.c
tabs="tab.c:1:21: warning: a tab in the string is drawn as nothing: a display has no glyph for it
tab.c:1:26: warning: the control character U+0007 in the string is drawn as nothing: a display has no glyph for it
tab.c:2:21: warning: a tab in the string is drawn as nothing: a display has no glyph for it"
run fit --screen 128x16 tab.c
check "fit: tabs and control characters named at their places" \
    "0|$tabs
hzk16tool: 0 of 2 strings do not fit the 128x16 screen" "$status|$err"
run preview tab.c
check "preview: the same warnings, the string drawn without them" \
    "0|$tabs|$("$tool" preview -t 温度)" "$status|$err|$(sed -n 2,9p <<<"$out")"
rm tab.c
# A string of ASCII alone (a protocol's header) is no screen's: its control characters are no finding.
printf 'const char *h = "HTTP/1.1 200 OK\\r\\nContent-Type: text/html\\r\\n";\nconst char *t = "温度\\r";\n' >http.c
run fit --screen 128x16 http.c
check "fit: the control characters of a string of ASCII alone are no finding" \
    "0|http.c:2:24: warning: a carriage return in the string is drawn as nothing: a display has no glyph for it
hzk16tool: 0 of 1 string does not fit the 128x16 screen" "$status|$err"
rm http.c
# LVGL breaks a line at \r, \n and \r\n alike: for its formats a carriage return is a break.
printf 'const char *t = "温度\\r设置";\nconst char *u = "温度\\r\\n设置";\nconst char *v = "温度\r温度";\n' >cr.c
run fit -f lvgl --screen 32x32 cr.c
check "fit -f lvgl: a carriage return breaks the line where it stands, \\r\\n once" \
    "0|hzk16tool: 0 of 3 strings do not fit the 32x32 screen" "$status|$err"
run fit -f u8g2 --screen 32x32 cr.c
check "fit -f u8g2: a carriage return is drawn as nothing" \
    "1|cr.c:1:24: warning: a carriage return in the string is drawn as nothing: a display has no glyph for it
cr.c:1:18: warning: \"温度设置\" is 63 dots wide, 31 more than the screen's 32
cr.c:2:24: warning: a carriage return in the string is drawn as nothing: a display has no glyph for it
cr.c:3:24: warning: a carriage return in the string is drawn as nothing: a display has no glyph for it
cr.c:3:18: warning: \"温度温度\" is 63 dots wide, 31 more than the screen's 32
hzk16tool: 2 of 3 strings do not fit the 32x32 screen" "$status|$err"
rm cr.c
# A text's lines end before CR LF: the carriage return is the line break's, no character of the line.
printf '温度\r\n设置\t\r\n' >crlf.txt
run fit --screen 32x16 crlf.txt
check "fit: the lines of a CR LF text, with a tab named" \
    "0|crlf.txt:2:7: warning: a tab in the string is drawn as nothing: a display has no glyph for it
hzk16tool: 0 of 2 strings do not fit the 32x16 screen" "$status|$err"
rm crlf.txt
# A file is read ahead on a second core where strings are measured; what fit and preview say of
# it, and in what order, is what they say of the same bytes from a named pipe, read in one thread.
/usr/bin/python3 - <<'PY'
lines = []
for i in range(3000):
    lines.append('const char *m%d[] = { "设置温度%d", "湿\\t度" "\\xCE\\xC2\\xFF", R"x(返回\n回)x" };' % (i, i))
    lines.append('/* 注释 */ const char *w%d = "%s";' % (i, '宽' * (i % 12)))
lines.append('const char *r = R"12345678901234567(中)12345678901234567";')
lines.append('/* 未完')
open('ahead.c', 'w').write('\n'.join(lines))
PY
mkfifo ahead-pipe.c
for command in "fit --screen 128x32 --warn-only" "preview --screen 64x32"; do
    # shellcheck disable=SC2086
    "$tool" $command ahead.c >ahead.out 2>ahead.err && fromfile=0 || fromfile=$?
    cat ahead.c >ahead-pipe.c &
    # shellcheck disable=SC2086
    "$tool" $command ahead-pipe.c >pipe.out 2>pipe.err && frompipe=0 || frompipe=$?
    wait
    check "$command: a file read ahead says what a pipe says, in its order" \
        "$frompipe|$(sed 's/^ahead-pipe.c:/ahead.c:/' pipe.err | md5sum)|$(sed 's/^ahead-pipe.c:/ahead.c:/' pipe.out | md5sum)" \
        "$fromfile|$(md5sum <ahead.err)|$(md5sum <ahead.out)"
done
"$tool" fit --screen 128x32 --warn-only ahead.c 2>ahead.err
check "fit of a file read ahead: its warnings, in order" \
    "6754|ahead.c:1:43: warning: a tab in the string is drawn as nothing: a display has no glyph for it
ahead.c:1:59: warning: the escaped bytes \\xFF encode no character in GBK: they are drawn as nothing
ahead.c:9001:18: warning: this raw string's delimiter is longer than 16 characters; it is read as an ordinary string literal
ahead.c:9000:35: warning: \"宽宽宽宽宽宽宽宽宽宽宽\" is 176 dots wide, 48 more than the screen's 128
ahead.c:9002:1: warning: this comment is not closed by the end of the file
ahead.c:9001:19: warning: \"12345678901234567(中)12345678901234567\" is 304 dots wide, 176 more than the screen's 128
hzk16tool: 751 of 11751 strings do not fit the 128x32 screen" \
    "$(wc -l <ahead.err | tr -d ' ')|$(head -n 2 ahead.err)
$(tail -n 5 ahead.err)"
rm ahead.c ahead-pipe.c ahead.out ahead.err pipe.out pipe.err
# An endless input: on the terminal each screen is drawn as its string is read, so the first
# comes at once; a picture stops reading once it could not hold the screens.
first=$(yes 温度 | timeout 60 "$tool" preview - | head -n 9) || true
check "preview of an endless pipe: the first screen at once" \
    "<stdin>:1:1:|$("$tool" preview -t 温度)" "$(head -n 1 <<<"$first")|$(sed -n '2,$p' <<<"$first")"
status=0
yes 温度 | timeout 60 "$tool" preview --screen 64x16 -o endless.png - 2>"$work/err" || status=$?
check "preview -o of an endless pipe: refused once the pictures cannot hold it, nothing written" \
    "1|hzk16tool: error: the screens would take more than 100 pictures of at most 16384 pixels a side; lower --scale or the screen's size, or draw fewer strings|" \
    "$status|$(cat "$work/err")|$(ls endless.png 2>/dev/null || true)"
# A literal longer than any screen shows is drawn as far as its first 4 MiB, and says so.
/usr/bin/python3 -c "open('big.c', 'w').write('const char *s = \"' + '温' * 1800000 + '\";\n')"
run preview --screen 128x64 big.c
check "preview of a 5 MB literal: its first 4 MiB drawn, the rest said to be cut" \
    "0|big.c:1:18: warning: the string does not fit the 128x64 screen: it overflows it by 2796144 dots below; only its first 4 MiB are read and drawn, the rest is cut" \
    "$status|$err"
rm big.c
# Escaped bytes that encode nothing are named, and drawn as nothing, in fit and preview alike.
printf 'const char *s = "温\\xCE\\xC2\\xFF";\n' >undecoded.c
run fit --screen 128x16 undecoded.c
check "fit: escaped bytes that encode nothing, named at their escape" \
    "0|undecoded.c:1:29: warning: the escaped bytes \\xFF encode no character in GBK: they are drawn as nothing
hzk16tool: 0 of 1 string does not fit the 128x16 screen" "$status|$err"
rm undecoded.c
# A UTF-8 file with one character cut is no GBK file: no advice to read it as one.
printf 'const char *s = "温度";\nconst char *t = "\xe6\xb8";\n' >cut8.c
run subset cut8.c
check "a cut UTF-8 character in a UTF-8 file: no advice of GBK" \
    "1|cut8.c:2:18: error: invalid UTF-8: the character that byte 0xE6 begins is broken off by byte 0x22" \
    "$status|$err"
rm cut8.c
run fit --screen 64x8 -t 温
check "fit: a line is one line, a string one string" \
    "1|<command-line>:1:1: warning: \"温\" has 1 line, 1 more than the screen's 0
hzk16tool: 1 of 1 string does not fit the 64x8 screen" "$status|$err"
# A printf format is measured as it may be printed, each conversion at its widest (a width given
# its digits, an int's eleven characters), the widest of the characters it prints; what cannot be
# known (%s) is named: a warning where the rest is too wide already, else a note; a per cent sign
# alone is no conversion. At 16 dots a digit is 8 wide.
cat >formats.c <<'C'
void f(void)
{
    printf("%04d年%02d月%02d日 星期%s", y, m, d, w);
    printf("温度 %5.1f℃ %d%%", t, h);
    printf("%s 电量", name);
    printf("电量 100%");
}
C
run fit --screen 128x16 formats.c
check "fit: printf formats at their widest, what cannot be known named" \
    '1|formats.c:3:13: warning: "%04d年%02d月%02d日 星期%s" is at least 152 dots wide besides %s, 24 more than the screen'"'"'s 128
formats.c:4:13: warning: "温度 %5.1f℃ %d%%" is up to 200 dots wide, 72 more than the screen'"'"'s 128
formats.c:5:13: note: "%s 电量" is 40 dots wide besides %s, which cannot be measured before it is printed
hzk16tool: 2 of 4 strings do not fit the 128x16 screen' "$status|$err"
rm formats.c
# A literal longer than any screen is measured whole.
{ printf 'const char *s = "温'; head -c 70000 /dev/zero | tr '\0' 'm'; printf '";\n'; } >long.c
run fit --screen 128x16 long.c
check "fit: a literal of 70,000 characters measured whole" \
    '1|long.c:1:18: warning: "温mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm…" is 560016 dots wide, 559888 more than the screen'"'"'s 128
hzk16tool: 1 of 1 string does not fit the 128x16 screen' "$status|$err"
run subset escaped.c
check "subset: the characters of escaped bytes, each at its escape" \
    "1|escaped.c:2:34: error: '😀' (U+1F600) has no GB2312 code" "$status|$err"
run subset --exec-charset gbk --missing skip -f bin -o charset.bin -t 手动 escaped.c
check "subset --exec-charset gbk: every run read as GBK" "0|0008" \
    "$status|$(head -c 2 charset.bin | od -An -tx1 | tr -d ' ')"
rm screens.c screens.png lines.png ascii.c converted.c source.bin converted.bin escaped.c charset.bin long.c

# fit: the strings too wide or too tall for the screen, at 16 dots and at 12.
fixture=$(dirname "$0")/fit/menu.c
cp "$fixture" fit-menu.c
run fit --screen 128x64 fit-menu.c
check "fit at 16 dots: each string that does not fit, a summary, status 1" '1|fit-menu.c:8:6: warning: "喷嘴温度: 200℃ 热床: 60℃" is 208 dots wide, 80 more than the screen'"'"'s 128
fit-menu.c:9:6: warning: "第一行\n第二行\n第三行\n第四行\n第五行" has 5 lines, 1 more than the screen'"'"'s 4
fit-menu.c:12:6: warning: "一二三四五六七八九" is 144 dots wide, 16 more than the screen'"'"'s 128
fit-menu.c:14:6: warning: "一二三四五六七八九" is 144 dots wide, 16 more than the screen'"'"'s 128
fit-menu.c:15:6: warning: "一二三四五六七八九" is 144 dots wide, 16 more than the screen'"'"'s 128
hzk16tool: 5 of 7 strings do not fit the 128x64 screen' "$status|$err"
run fit --display ssd1306 --font /usr/share/fonts/X11/misc/wenquanyi_9pt.pcf --size 12 --warn-only fit-menu.c
check "fit at 12 dots, on the display's panel, warnings only" "0|hzk16tool: measured on the SSD1306's usual panel of 128x64 (--screen names another)
fit-menu.c:8:6: warning: \"喷嘴温度: 200℃ 热床: 60℃\" is 156 dots wide, 28 more than the screen's 128
hzk16tool: 1 of 7 strings do not fit the 128x64 screen" "$status|$err"
run fit -t 温度
check "fit without a screen" "2|hzk16tool: fit needs a screen: --screen WxH, or --display" "$status|$(head -n 1 err)"
rm fit-menu.c

# Errors name the place, and the run writes nothing.
echo old >out.h
printf 'const char *s = "温\\n"\n    "丂 €";\n' >bad.c
run subset -o out.h bad.c
check "characters without a code: where each is first used, status 1" "1|bad.c:2:6: error: '丂' (U+4E02) has no GB2312 code; code page 936 has it (8140H), and a font of the whole code page (--font) serves it
bad.c:2:10: error: '€' (U+20AC) has no GB2312 code|old|out.h" "$status|$err|$(cat out.h)|$(ls -A | grep '^out\.')"
run subset --missing skip -o out.h bad.c
check "--missing skip: warnings, and the output" "0|bad.c:2:6: warning: '丂' (U+4E02) has no GB2312 code; code page 936 has it (8140H), and a font of the whole code page (--font) serves it; it is left out
bad.c:2:10: warning: '€' (U+20AC) has no GB2312 code; it is left out|#define OUT_COUNT 1" \
    "$status|$err|$(grep COUNT out.h | head -n 1)"
echo old >out.h
printf 'x = "温";\n y = "\xe6\xb8";\n' >broken.c
run subset -o out.h menu.c broken.c
check "invalid UTF-8: the first bad byte's place" "1|broken.c:2:7: error: invalid UTF-8: the character that byte 0xE6 begins is broken off by byte 0x22|old" \
    "$status|$err|$(cat out.h)"
# A file kept in GBK, read as UTF-8: the advice to say so.
printf 'const char *s = "\xCE\xC2\xB6\xC8";\n' >gbk-menu.c
run subset -o out.h gbk-menu.c
check "a GBK file read as UTF-8: the advice" "1|gbk-menu.c:1:18: error: invalid UTF-8: the character that byte 0xCE begins is broken off by byte 0xC2; the file reads whole as GBK: give --encoding gbk|old" \
    "$status|$err|$(cat out.h)"
run subset -t 啊 missing.c
check "a missing input" "1|hzk16tool: error: cannot read 'missing.c': No such file or directory" "$status|$err"
run subset -t 啊 --font nofont
check "a missing font file" "1|hzk16tool: error: cannot read the font file 'nofont': No such file or directory, and fontconfig has no family of that name (it would take DejaVu Sans instead)" "$status|$err"
mkfifo fifo
run subset -t 啊 --font fifo
check "a FIFO for the font file does not block" "1|hzk16tool: error: cannot read the font file 'fifo': not a regular file" "$status|$err"
# A file that stops before 啊's zone, and one cut inside a record, as a download cut short.
head -c 45120 "$build/hzk16" >short
head -c 45150 "$build/hzk16" >cut
run subset -t 啊 --font cut
check "a file of records cut inside a record" "1|hzk16tool: error: cannot read the font file 'cut': it is no font that FreeType reads, and its 45150 bytes are no whole number of 32-byte records" "$status|$err"
rm cut
run subset -t 啊 --font short
check "a record beyond the end of the font file" "1|<command-line>:1:1: error: the glyph of '啊' (U+554A, code B0A1H) lies beyond the end of the font file 'short' (45120 bytes)" "$status|$err"
run subset -t 啊 -o /dev/full
check "a failed write" "1|hzk16tool: error: cannot write '/dev/full': No space left on device" "$status|$err"
# preview --missing skip draws a character without a glyph as nothing, as subset leaves it out.
run preview --missing skip -t 温丂度
check "preview --missing skip: a warning, and the text without the character" \
    "0|<command-line>:1:4: warning: '丂' (U+4E02) has no GB2312 code; code page 936 has it (8140H), and a font of the whole code page (--font) serves it; it is left out|$("$tool" preview -t 温度)" \
    "$status|$err|$out"

# A character that code page 936 adds to GB2312's grid (ⅰ at A2A1H) is served from the cell that
# show and the window read, in every format keyed by code.
"$tool" show ⅰ >shown.txt
run subset -f bin -o roman.bin -t ⅰ
check "subset serves ⅰ from the record show reads" \
    "0|字模的起始地址是：BC0H|0001a2a1$(tail -c +$((0xBC0 + 1)) "$build/hzk16" | head -c 32 | od -An -v -tx1 | tr -d ' \n')" \
    "$status|$(sed -n 3p shown.txt)|$(od -An -v -tx1 roman.bin | tr -d ' \n')"
rm shown.txt roman.bin

# Two fonts of one firmware: each names its tables after its file, so both are included at once.
mkdir two
"$tool" subset -t 温度 -o two/menu16.h
"$tool" subset --font /usr/share/fonts/X11/misc/wenquanyi_9pt.pcf -t 设置 -o two/status-12.h
"$tool" subset -t 温 -o two/16x16.h
cat >two/main.c <<'C'
#include <stdio.h>
#include "menu16.h"
#include "status-12.h"
#include "16x16.h"
int main(void)
{
    printf("%d %d %d %d\n", MENU16_COUNT, STATUS_12_COUNT, FONT_16X16_COUNT,
        menu16_glyph_unicode(0x6E29)[0] == font_16x16_glyph(0xCEC2)[0]);
    return status_12_glyph_unicode(0x8BBE) == 0;
}
C
status=0
result=$(cd two && gcc -std=c99 -Wall -Wextra -Werror -pedantic -o main main.c 2>&1 && ./main) ||
    status=$?
check "-o names the tables: menu16_ and status_12_ in one program, font_16x16_ for a digit" \
    "0|2 2 1 1" "$status|$result"
check "standard output and --name keep their names" "HZK16_GLYPHS_H|X_GLYPHS_H" \
    "$("$tool" subset -t 温 | grep -m1 -o 'HZK16_GLYPHS_H')|$("$tool" subset --name x -t 温 -o two/y.h && grep -m1 -o 'X_GLYPHS_H' two/y.h)"
# C++ sources of every common ending: their comments are no text.
printf '// 注释\nconst char *s = "温";\n' >two/menu.cxx
cp two/menu.cxx two/menu.h++
run subset -f bin -o two/cxx.bin two/menu.cxx two/menu.h++
check ".cxx and .h++ are C++: the literal alone" "0|0001cec2" "$status|$(head -c 4 two/cxx.bin | od -An -tx1 | tr -d ' ')"
rm -r two

check "nothing stray is left behind" "all.bin ascii.bin bad.c broken.c fifo gbk-menu.c gbk.bin menu-gbk.c menu.bin menu.c out out.h short stdin.bin stray.c strings.c" \
    "$(ls | grep -v '^err$' | tr '\n' ' ' | sed 's/ $//')"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
