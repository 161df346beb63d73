#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Translation files as inputs: the strings a screen shows of a gettext catalogue, a YAML file (as
# lv_i18n keeps them) and a JSON file, each at its place; keys, comments, headers and obsolete
# messages left out; and the files that cannot be read, each an error at its place.
# Usage: translations.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/tooltest.sh"

# Each string told by fit on a screen too narrow for any: its place and its text.
strings() { "$tool" fit --screen 1x16 "$@" 2>&1 | sed -n 's/^\([^ ]*\) warning: \("[^ ]*"\) is .*/\1 \2/p'; }

cat >zh_CN.po <<'PO'
# The menus in Chinese.
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=1; plural=0;\n"

#: src/ui/menu.c:10
msgid "Temperature"
msgstr "温度"

msgctxt "menu"
msgid "Power state"
msgstr ""
"电源"
"状态"

#, fuzzy
msgid "Brightness"
msgstr "亮度"

msgid "Untranslated"
msgstr ""

msgid "%d file"
msgid_plural "%d files"
msgstr[0] "%d个文件"

#~ msgid "Old"
#~ msgstr "旧的"
PO
check "PO: each translation at its place; a fuzzy or missing one its msgid; header and obsolete ones none" \
    'zh_CN.po:9:9: "温度"
zh_CN.po:14:2: "电源状态"
zh_CN.po:18:8: "Brightness"
zh_CN.po:21:8: "Untranslated"
zh_CN.po:26:12: "%d个文件"' "$(strings zh_CN.po)"

sed 's/charset=UTF-8/charset=GB2312/' zh_CN.po | iconv -f UTF-8 -t GB2312 >gb.po
check "PO: a catalogue in GB2312 read as its header says" "$(strings zh_CN.po | sed 's/^zh_CN/gb/')" \
    "$(strings gb.po)"

cat >zh-CN.yml <<'YAML'
# lv_i18n's layout: the locale, then singular and plural messages.
zh-CN:
  singular:
    title: 温度设置
    power: "电源\n状态"
    area: '区域'
    help: |
      长按返回
    unset: ~
    items: [一, "二"]
  plural:
    files:
      one: 一个文件
      other: "{n}个文件"
---
en-GB:
  singular:
    title: Settings
YAML
check "YAML: every value, plain, quoted, a block or in a list, at its first character; no key, no null" \
    'zh-CN.yml:4:12: "温度设置"
zh-CN.yml:5:13: "电源\n状态"
zh-CN.yml:6:12: "区域"
zh-CN.yml:8:7: "长按返回\n"
zh-CN.yml:10:13: "一"
zh-CN.yml:10:19: "二"
zh-CN.yml:13:12: "一个文件"
zh-CN.yml:14:15: "{n}个文件"
zh-CN.yml:18:12: "Settings"' "$(strings zh-CN.yml)"

printf '%s\n' 'a: &name 温度' 'b: *name' 'c: [*name, 设置]' 'd: !!str 开始' >aliases.yml
check "YAML: an anchored value at its text, an alias not told again, a tag passed over" \
    'aliases.yml:1:10: "温度"
aliases.yml:3:12: "设置"
aliases.yml:4:10: "开始"' "$(strings aliases.yml)"
# Aliases of aliases, 2^40 values were each told: each node is told once.
/usr/bin/python3 -c "
s = 'a0: &a0 [温, 度]\n'
for i in range(1, 40):
    s += 'a%d: &a%d [*a%d, *a%d]\n' % (i, i, i - 1, i - 1)
open('laughs.yml', 'w').write(s)"
run subset -f text laughs.yml
check "YAML: aliases of aliases, each node once" "0|度温|" "$status|$out|$err"

# A byte order mark's three bytes count in the first line's columns, as in every input; CR LF
# ends a line.
printf '\xef\xbb\xbfa: 温度\r\nb: "设置"\r\n' >mark.yml
printf '\xef\xbb\xbf{"a": "温度"}\r\n' >mark.json
check "YAML and JSON behind a byte order mark, in CR LF lines" 'mark.yml:1:7: "温度"
mark.yml:2:5: "设置"
mark.json:1:11: "温度"' "$(strings mark.yml mark.json)"

cat >zh.json <<'JSON'
{
  "menu": { "title": "设置", "items": ["温度", "亮\"度\""] },
  "count": 3, "on": true, "none": null,
  "escaped": "\u5149\n标"
}
JSON
check "JSON: every string value at its first character, escapes read; no key, number or null" \
    'zh.json:2:23: "设置"
zh.json:2:43: "温度"
zh.json:2:53: "亮"度""
zh.json:4:15: "光\n标"' "$(strings zh.json)"

# --keys: the values of those keys alone, by their dotted paths, * any one key or index; without
# them, every value (a URL's too).
while IFS='|' read -r what expected args; do
    read -ra words <<<"$args"
    check "JSON --keys: $what" "$expected" "$(strings "${words[@]}" zh.json | paste -sd' ')"
done <<'CASES'
one level under a key|zh.json:2:23: "设置"|--keys menu.*
an array's items|zh.json:2:43: "温度" zh.json:2:53: "亮"度""|--keys menu.items.*
one item, and a key of its own|zh.json:2:23: "设置" zh.json:2:53: "亮"度""|--keys menu.items.1 --keys menu.title
a key that holds no string, and one that is none|zh.json:4:15: "光\n标"|--keys count --keys escaped --keys nowhere.*
CASES
# lv_i18n's YAML by its keys' paths: a locale's singular messages, one plural form, a sequence's
# item, in every document.
while IFS='|' read -r what expected args; do
    read -ra words <<<"$args"
    check "YAML --keys: $what" "$expected" "$(strings "${words[@]}" zh-CN.yml | paste -sd' ')"
done <<'CASES'
a locale's singular messages, in every document|zh-CN.yml:4:12: "温度设置" zh-CN.yml:5:13: "电源\n状态" zh-CN.yml:6:12: "区域" zh-CN.yml:8:7: "长按返回\n" zh-CN.yml:18:12: "Settings"|--keys *.singular.*
a plural form, and a sequence's item|zh-CN.yml:10:19: "二" zh-CN.yml:13:12: "一个文件"|--keys zh-CN.*.*.one --keys zh-CN.singular.items.1
CASES
run fit --screen 64x16 --keys 'menu..title' zh.json
check "JSON --keys: a pattern that is no path" \
    "2|hzk16tool: --keys: 'menu..title' is no dotted path of keys" "$status|$(head -n 1 <<<"$err")"

# A character's own place, where the file has one for it: in JSON and gettext's strings behind
# their escapes (\u and a pair of them one character, \t and \" one); a YAML value's at its value.
printf '{"a": "价格€", "b": "\\u4ef7\\n\\ud83d\\ude00 ¤"}\n' >places.json
printf 'msgid "a"\nmsgstr ""\n"价格"\n"\\t\\"€"\n' >places.po
printf 'a: "价格 ¥€"\n' >places.yml
run subset -f c places.json places.po places.yml
check "each character at its own place, a YAML one at its value's" \
    "1|places.json:1:14: error: '€' (U+20AC) has no GB2312 code
places.json:1:34: error: '😀' (U+1F600) has no GB2312 code
places.yml:1:5: error: '¥' (U+00A5) has no GB2312 code" "$status|$(grep error <<<"$err")"
run subset -f c places.po
check "a gettext string's character behind its escapes, in its second part" \
    "1|places.po:4:6: error: '€' (U+20AC) has no GB2312 code" "$status|$(grep error <<<"$err")"

check "the characters of all three, as subset takes them" \
    "一个二亮件光区回域度态按文标温源状电置设返长" "$("$tool" subset -f text zh_CN.po zh-CN.yml zh.json)"

printf 'msgid "a"\nmsgstr "b\n' >cut.po
printf 'msgid ""\nmsgstr "Content-Type: text/plain; charset=NO-SUCH\\n"\n\nmsgid "a"\nmsgstr "b"\n' \
    >charset.po
printf '{"a": [1, 2}\n' >cut.json
printf '{"a": "\xff"}\n' >bytes.json
printf 'a: [1, 2\nb: c\n' >cut.yml
printf 'a: "\xe6\xb8"\n' >bytes.yml
printf '[a, b], c\n' >comma.yml
/usr/bin/python3 -c "open('deep.yml', 'w').write(''.join(' ' * i + 'k%d:\n' % i for i in range(600)))"
while IFS='|' read -r what file expected; do
    run subset -f text "$file"
    check "wrong: $what" "1||$expected" "$status|$out|$err"
done <<'CASES'
a PO string not closed|cut.po|cut.po:3:1: error: end-of-line within string
a PO charset unknown|charset.po|hzk16tool: error: charset.po: its charset NO-SUCH is none that this program reads
a JSON array not closed|cut.json|cut.json:1:12: error: syntax error while parsing array - unexpected '}'; expected ']'
JSON bytes that are no UTF-8|bytes.json|bytes.json:1:8: error: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '"�'
a YAML list not closed|cut.yml|cut.yml:2:2: error: end of sequence flow not found
YAML bytes that are no UTF-8|bytes.yml|bytes.yml:1:5: error: the string is no UTF-8
YAML that the parser reads no further in|comma.yml|comma.yml:1:7: error: no YAML can be read from here on
YAML nested deeper than it is read|deep.yml|deep.yml:499:504: error: its values nest 500 deep, deeper than YAML is read
a file that is not there|none.json|hzk16tool: error: none.json: cannot read it: No such file or directory
CASES

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
