#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# hzk16tool under bad input and faults, as a firmware's build meets them: outputs that are
# standard output's file, an input or a planted link; signals while an output is being written;
# standard output closed or full; CR LF sources; strings that C reads in its own ways (trigraphs,
# NUL bytes), compiled by gcc; characters at GB2312's edges; pictures too large; flags given
# values; names that are not UTF-8. Each with its exact message and status, and what is on disk
# after it. Usage: faults.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/tooltest.sh"
header_of() { "$tool" subset -t "$1"; } # the C header of a text, for comparing

# -o naming the file that standard output already is writes to it as it is: here it appends.
printf 'LOG1\n' >b.log
"$tool" subset -t 中 -o /dev/stdout >>b.log
"$tool" subset -t 中 -o /proc/self/fd/1 >>b.log
{ echo LOG1; "$tool" subset -t 中; "$tool" subset -t 中; } >expected.log
check "-o /dev/stdout and /proc/self/fd/1 append to the file that standard output is" \
    "$(md5sum <expected.log)" "$(md5sum <b.log)"
check "-o /dev/stdout into a pipe" "$(header_of 中)" "$("$tool" subset -t 中 -o /dev/stdout | cat)"

# An output that is one of the inputs, by any path to it, is refused before anything is written.
mkdir same && cd same
printf 'const char *s = "温度";\n' >menu.c
ln menu.c hard.c
ln -s menu.c soft.c
cp "$build/hzk16" font
while IFS='|' read -r what expected command; do
    status=0
    eval "$command" >"$work/out" 2>"$work/err" || status=$?
    check "output is input: $what" "1|hzk16tool: error: $expected|const char *s = \"温度\";|$(od -An -tx1 "$build/hzk16" | md5sum)|font hard.c menu.c soft.c" \
        "$status|$(cat "$work/err")|$(cat menu.c)|$(od -An -tx1 font | md5sum)|$(ls -A | tr '\n' ' ' | sed 's/ $//')"
done <<'CASES'
the same name|cannot write 'menu.c': it is the input 'menu.c', which would be lost|"$tool" subset menu.c -o menu.c
another path|cannot write './menu.c': it is the input 'menu.c', which would be lost|"$tool" subset menu.c -o ./menu.c
a hard link|cannot write 'hard.c': it is the input 'menu.c', which would be lost|"$tool" gb2312 menu.c -o hard.c
a symbolic link|cannot write 'menu.c': it is the input 'soft.c', which would be lost|"$tool" subset soft.c -o menu.c
standard input|cannot write 'menu.c': it is standard input, an input, which would be lost|"$tool" gb2312 - -o menu.c <menu.c
standard output appending to the input|cannot write to standard output: it is the input 'menu.c', which would be lost|"$tool" gb2312 menu.c >>menu.c
the font file|cannot write 'font': it is the font file 'font', which would be lost|"$tool" subset -t 中 -f hzk16 --font font -o font
CASES
cd "$work"

# CR LF sources read as LF ones: a backslash and CR LF joins the lines, as compilers join them.
printf 'const char *s = "温度\\\n设置";\nconst char *t = R"(确\n认)";\n' >lf.c
sed 's/$/\r/' lf.c >crlf.c
run subset -f bin -o lf.bin lf.c
run subset -f bin -o crlf.bin crlf.c
check "CR LF: the same glyphs as LF, the joined line's included" "0|0006$(printf 'b6c8c8b7c8cfc9e8cec2d6c3')" \
    "$status|$(od -An -v -tx1 crlf.bin | tr -d ' \n' | head -c 28)"
check "CR LF: the same bytes as LF" "$(od -An -v -tx1 lf.bin)" "$(od -An -v -tx1 crlf.bin)"
run gb2312 crlf.c
check "CR LF: gb2312 joins the lines and reads CR LF as LF" 'crlf.c:1: "\xCE\xC2\xB6\xC8\xC9\xE8\xD6\xC3" /* 温度设置 */
crlf.c:3: "\xC8\xB7\n\xC8\xCF" /* 确\n认 */' "$out"

# The strings that gb2312 writes, compiled as C99 (which reads trigraphs) into a program that
# prints their bytes: those of iconv, and a NUL byte of a C source as it stands.
printf 'const char *n = "温\x001";\n' >nul.c
printf '温度??/ ??= ??'"'"' x' >text.txt
run gb2312 nul.c text.txt -t '设置???'
{
    echo '#include <stdio.h>'
    echo 'static void put(const char *s, unsigned long n) { fwrite(s, 1, n, stdout); }'
    echo 'int main(void) {'
    sed 's/^[^:]*:[0-9]*: \(.*\) \/\*.*$/    put(\1, sizeof \1 - 1);/' <<<"$out"
    echo '    return 0;'
    echo '}'
} >print.c
gcc -std=c99 -Wall -Wextra -Werror -pedantic -o print print.c
check "trigraphs and a NUL byte: the compiled strings hold the text's GB2312 bytes" \
    "$( (printf '温\x001'; cat text.txt; printf '设置???') | iconv -f UTF-8 -t GB2312 | od -An -v -tx1)" \
    "$(./print | od -An -v -tx1)"

# A byte order mark opens a file, and is skipped by gb2312 as by subset.
printf '\xEF\xBB\xBF温度\n' >bom.txt
run gb2312 bom.txt
check "gb2312 skips a byte order mark" '0|bom.txt:1: "\xCE\xC2\xB6\xC8" /* 温度 */|' "$status|$out|$err"

# What the end of a file leaves open is a warning at its opening; a raw string is converted to its
# end.
while IFS='|' read -r what source expected_out expected_err; do
    printf '%s' "$source" >open.c
    run gb2312 open.c
    check "open at the end: $what" "0|$expected_out|$expected_err" "$status|$out|$err"
done <<'CASES'
a raw string|x = R"(中文|open.c:1: "\xD6\xD0\xCE\xC4" /* 中文 */|open.c:1:6: warning: this raw string literal is not closed by the end of the file
a raw string with a delimiter|x = R"xy(a中)x|open.c:1: "a\xD6\xD0)x" /* a中)x */|open.c:1:6: warning: this raw string literal is not closed by the end of the file
a string|x = "温|open.c:1: "\xCE\xC2" /* 温 */|open.c:1:5: warning: this string literal is not closed by the end of the file
a comment|"温" /* 注释|open.c:1: "\xCE\xC2" /* 温 */|open.c:1:7: warning: this comment is not closed by the end of the file
a delimiter of 17 characters|R"abcdefghijklmnopq(中)abcdefghijklmnopq"|open.c:1: "abcdefghijklmnopq(\xD6\xD0)abcdefghijklmnopq" /* abcdefghijklmnopq(中)abcdefghijklmnopq */|open.c:1:2: warning: this raw string's delimiter is longer than 16 characters; it is read as an ordinary string literal
CASES

# A file of GB2312's grid serves its empty rows as hzk16view does: private use in code page 936,
# where firmware writers keep glyphs of their own (blank in hzk16). GB2312's own mapping of A1A4
# and A1AA stands beside code page 936's.
run subset -f bin -o pua.bin -t $'\ue000'
check "a private use character: the record of its cell, blank here, with a warning" \
    "0|<command-line>:1:1: warning: the glyph of U+E000 (code AAA1H) in the font file '$build/hzk16' has no dot|0001aaa1" \
    "$status|$err|$(head -c 4 pua.bin | od -An -tx1 | tr -d ' ')"
rm pua.bin
run gb2312 -t '・·―—'
check "GB2312's mapping of A1A4 and A1AA" '0|<command-line>:1: "\xA1\xA4\xA1\xA4\xA1\xAA\xA1\xAA" /* ・·―— */' \
    "$status|$out"

# A flag given a value, an empty file name: wrong command lines.
while IFS='|' read -r message args; do
    read -ra words <<<"$args"
    run "${words[@]}"
    check "wrong: $args" "2|hzk16tool: $message" "$status|$(head -n 1 err)"
done <<'CASES'
option '--ascii' takes no value|subset --ascii=no -t 中
option '--invert' takes no value|subset --invert=no -t 中
option '--all-text' takes no value|subset --all-text=no -t 中
option '--reverse-bits' takes no value|preview --reverse-bits=1 -t 中
option '--help' takes no value|gb2312 --help=x
option '--font' needs a file|subset --font= -t 中
option '--ascii-font' needs a file|preview --ascii-font= -t 中
CASES
run subset --font '' -t 中
check "--font ''" "2|hzk16tool: option '--font' needs a file" "$status|$(head -n 1 err)"

# An output named as a directory is refused before anything is read or written: the input and the
# font file keep their bytes, and no file named after the directory appears.
printf 'const char *s = "温度";\n' >keep.c
cp "$build/hzk16" keep.hzk
before=$(sha256sum keep.c keep.hzk)
while IFS='|' read -r what expected args; do
    read -ra words <<<"$args"
    run "${words[@]}"
    check "usage: $what" "2|hzk16tool: $expected|$before|" \
        "$status|$(head -n 1 err)|$(sha256sum keep.c keep.hzk)|$(ls -d newdir 2>/dev/null || true)"
done <<'CASES'
-o with a slash behind an input|the output 'keep.c/' names a directory: name a file in it|subset keep.c -o keep.c/
-o with /. behind an input|the output 'keep.c/.' names a directory: name a file in it|subset keep.c -o keep.c/.
-o with a slash behind the font file|the output 'keep.hzk/' names a directory: name a file in it|subset -t 温 -f hzk16 --font keep.hzk -o keep.hzk/
-o of a directory not there|the output 'newdir/' names a directory: name a file in it|subset -t 温 -o newdir/
font -o with a slash|the output 'keep.hzk/' names a directory: name a file in it|font --font keep.hzk -o keep.hzk/
a size with a sign|the size '+16' is not a number of pixels from 6 to 128, or WIDTHxHEIGHT of a file of records|subset --size +16 -t 温
a face index with a sign|the value '+0' of --face-index is not a number from 0 to 1000|subset --face-index +0 -t 温
a scale with a sign|the scale '+4' is not a number from 1 to 32|preview --scale +4 -t 温
a screen past the limit|the screen '16384x64' is not WIDTHxHEIGHT, each from 1 to 4096 dots (128x64, say)|fit --screen 16384x64 -t 温
CASES
run show $'\xff\xfe'
check "show of bytes that are no UTF-8: named by their values" \
    "1|hzk16tool: error: the text is not valid UTF-8: its bytes are FF FE|" "$status|$err|$out"
# Those with a blank or an empty word, which a table's words cannot hold.
run subset keep.c ''
check "usage: an empty operand" "2|hzk16tool: an empty argument names no file (- is standard input)" \
    "$status|$(head -n 1 err)"
run subset --size ' 16' -t 温
check "usage: a size with a blank" \
    "2|hzk16tool: the size ' 16' is not a number of pixels from 6 to 128, or WIDTHxHEIGHT of a file of records" \
    "$status|$(head -n 1 err)"
run subset --first-zone '1 ' -t 温
check "usage: a zone with a blank" "2|hzk16tool: the value '1 ' of --first-zone is not a number from 1 to 94" \
    "$status|$(head -n 1 err)"
run fit --screen '128x 64' -t 温
check "usage: a screen with a blank" \
    "2|hzk16tool: the screen '128x 64' is not WIDTHxHEIGHT, each from 1 to 4096 dots (128x64, say)" \
    "$status|$(head -n 1 err)"
# -o - is standard output, as without -o: a binary format goes there too.
run subset -f bin -o - -t 温
check "-o - writes to standard output, not to a file named -" "0|0001cec2|" \
    "$status|$(head -c 4 out | od -An -tx1 | tr -d ' ')|$(ls -- - 2>/dev/null || true)"
rm keep.c keep.hzk

# A name as long as a file's name may be: the temporary beside it fits too.
long=$(printf 'g%.0s' $(seq 250)).h
run subset --name hzk16 -t 中 -o "$long"
check "a 252-byte output name" "0||$(header_of 中)" "$status|$err|$(cat "$long")"
rm "$long"

# Names that are not UTF-8 keep their bytes in every message.
printf 'x = "\x80";\n' >$'bad\xff.c'
run subset $'bad\xff.c' $'gone\xfe.c' --font $'font\xfd'
check "names' own bytes in messages" "1|hzk16tool: error: cannot read the font file 'font"$'\xfd'"': No such file or directory" \
    "$status|$err"
run subset $'bad\xff.c' $'gone\xfe.c'
check "names' own bytes in messages" "1|bad"$'\xff'".c:1:6: error: invalid UTF-8: byte 0x80 cannot begin a character; the file reads whole as GBK: give --encoding gbk
hzk16tool: error: cannot read 'gone"$'\xfe'".c': No such file or directory" "$status|$err"
rm $'bad\xff.c'

# Standard output closed, full or failing: an error and status 1, never a silent loss.
while IFS='|' read -r what expected command; do
    status=0
    eval "$command" 2>"$work/err" || status=$?
    check "standard output: $what" "1|hzk16tool: error: cannot write to standard output: $expected" \
        "$status|$(cat err)"
done <<'CASES'
closed, subset|Bad file descriptor|"$tool" subset -t 中 >&-
closed, --help|Bad file descriptor|"$tool" --help >&-
closed, gb2312|Bad file descriptor|"$tool" gb2312 -t 中 >&-
full, preview|No space left on device|"$tool" preview -t 中 >/dev/full
full, --version|No space left on device|"$tool" --version >/dev/full
CASES

# A link that another user made in a sticky directory that anyone may write to is not followed,
# dangling or not (the kernel's protected links); one's own is, and a dangling one makes its
# target. Root alone can make a link of another user's.
if [ "$(id -u)" -eq 0 ]; then
    mkdir -m 1777 shared
    printf 'secret\n' >private
    chmod 600 private
    ln -s "$work/private" shared/glyphs.h
    ln -s "$work/new.h" shared/dangling.h
    chown -h nobody shared/glyphs.h shared/dangling.h
    for name in glyphs.h dangling.h; do
        run subset -t 中 -o shared/$name
        check "a link of another user's in a shared directory: $name" \
            "1|hzk16tool: error: cannot write 'shared/$name': it is a link that another user made in the shared directory 'shared', and it is not followed|secret|dangling.h glyphs.h|no" \
            "$status|$err|$(cat private)|$(ls -A shared | tr '\n' ' ' | sed 's/ $//')|$([ -e new.h ] && echo yes || echo no)"
    done
fi
# A replaced output keeps its owner, group and mode, where the process may give them (root may).
if [ "$(id -u)" -eq 0 ]; then
    echo old >owned.h
    chown nobody:nogroup owned.h
    chmod 640 owned.h
    run subset --name hzk16 -t 中 -o owned.h
    check "a replaced output keeps its owner, group and mode" "0|nobody:nogroup 640|$(header_of 中)" \
        "$status|$(stat -c '%U:%G %a' owned.h)|$(cat owned.h)"
    rm owned.h
fi
ln -s made.h mine.h
run subset --name hzk16 -t 中 -o mine.h
check "one's own dangling link: its target is made, the link stays" "0|$(header_of 中)|made.h" \
    "$status|$(cat made.h)|$(readlink mine.h)"

# A signal while an output is written removes its temporary, and the run ends by the signal. The
# input is a FIFO held open, so the run is inside it when the signal comes.
for signal in INT TERM HUP QUIT PIPE USR1 USR2 ALRM; do
    rm -f fifo && mkfifo fifo
    env --default-signal "$tool" gb2312 -o signalled.c fifo 2>"$work/err" &
    pid=$!
    exec 3>fifo
    printf '"温度"\n' >&3
    for _ in $(seq 100); do
        temporary=$(ls -A | grep '^\.signalled\.c\.' || true)
        [ -n "$temporary" ] && break
        sleep 0.05
    done
    kill -s "$signal" "$pid"
    status=0
    { wait "$pid"; } 2>/dev/null || status=$?
    exec 3>&-
    check "SIG$signal while writing: the temporary was there, is gone, and the run ended by the signal" \
        "yes|$((128 + $(kill -l "$signal")))|" "$([ -n "$temporary" ] && echo yes)|$status|$(ls -A | grep 'signalled' || true)"
done

# Past the file size limit: an error that says so, the temporary gone, the old output as it was.
printf 'old\n' >limited.c
for i in $(seq 3000); do printf '"温度设置确认返回温度设置确认返回"\n'; done >limited.txt
status=0
(ulimit -f 64 && "$tool" gb2312 -o limited.c limited.txt) 2>"$work/err" || status=$?
check "the file size limit: said, nothing left behind, the output as it was" \
    "1|hzk16tool: error: cannot write 'limited.c': the file size limit (ulimit -f) was reached|old|" \
    "$status|$(cat err)|$(cat limited.c)|$(ls -A | grep '^\.limited' || true)"
rm limited.c limited.txt

# A preview beyond the picture's limit is refused with its size; a long text draws in the terminal
# a line at a time.
run preview --screen 4096x4096 --scale 32 -o big.png -t 中
check "a picture too large" "1|hzk16tool: error: the picture would be 131200 x 131200 pixels, more than the 16384 a side that hzk16tool draws; lower --scale or the screen's size|no" \
    "$status|$err|$([ -e big.png ] && echo yes || echo no)"
printf -v breaks '\n%.0s' $(seq 20000)
printf -v glyphs '一%.0s' $(seq 2000)
run preview -t "$glyphs$breaks" -o tall.png
check "2000 glyphs and 20000 line breaks: refused as a picture" "1|hzk16tool: error: the picture would be 128000 x 1280064 pixels, more than the 16384 a side that hzk16tool draws; lower --scale or the screen's size" \
    "$status|$err"
status=0
"$tool" preview -t "$glyphs$breaks" >tall.txt 2>"$work/err" || status=$?
check "2000 glyphs and 20000 line breaks: in the terminal" "0|160008|$(printf '▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄ %.0s' $(seq 2000) | sed 's/ $/\n/' | md5sum)" \
    "$status|$(wc -l <tall.txt)|$(sed -n 4p tall.txt | md5sum)"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
