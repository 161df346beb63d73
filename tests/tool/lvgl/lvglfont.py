# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Reads the glyphs of an LVGL C font of 1 bit a dot, uncompressed, as its format describes them
(lv_font_fmt_txt.h: the bitmaps, the glyph descriptions, the character maps), and prints each
character's glyph, one line each, in code point order:
U+XXXX adv=A box=WxH ofs=X,Y dots=ROW/ROW/... (each row the box's dots as # and .). With --ink, each box is cropped to its inked dots first, so
that a box with blank rows or columns at its edges, or without a dot (0 x 0), reads as its ink.
Usage: lvglfont.py [--ink] FONT.c"""

import re
import sys


def numbers(text):
    return [int(n, 0) for n in re.findall(r"-?(?:0x[0-9a-fA-F]+|\d+)", text)]


def array(source, name):
    """The body of the array whose name is name or ends in _name."""
    match = re.search(r"\b(?:\w+_)?" + name + r"\[\]\s*=\s*\{(.*?)\n\};", source, re.S)
    if not match:
        sys.exit("lvglfont.py: no array %s" % name)
    return match.group(1)


def without_comments(text):
    return re.sub(r"/\*.*?\*/", "", text, flags=re.S)


def cropped(w, h, x, y, rows):
    """The box of rows at (x, y) (y its bottom, up from the baseline), cropped to its ink."""
    inked = [(r, c) for r in range(h) for c in range(w) if rows[r][c] == "#"]
    if not inked:
        return 0, 0, 0, 0, []
    top, bottom = min(r for r, _ in inked), max(r for r, _ in inked)
    left, right = min(c for _, c in inked), max(c for _, c in inked)
    return (right - left + 1, bottom - top + 1, x + left, y + (h - 1 - bottom),
            [row[left:right + 1] for row in rows[top:bottom + 1]])


def main():
    arguments = sys.argv[1:]
    ink = arguments[:1] == ["--ink"]
    source = open(arguments[-1], encoding="utf-8").read()
    bitmap = numbers(without_comments(array(source, "(?:glyph_bitmap|bitmaps)")))
    descriptions = []
    for entry in re.findall(r"\{([^{}]*)\}", without_comments(array(source, "glyph_dsc"))):
        fields = dict((k, int(v, 0)) for k, v in re.findall(r"\.(\w+)\s*=\s*(-?\w+)", entry))
        descriptions.append(fields)
    lists = {}
    for name, body in re.findall(r"\b(\w+)\[\]\s*=\s*\{(.*?)\};", source, re.S):
        if "unicode_list" in name or "glyph_id_ofs_list" in name:
            lists[name] = numbers(without_comments(body))
    glyphs = {}
    for cmap in re.findall(r"\{([^{}]*\.range_start[^{}]*)\}", array(source, "cmaps")):
        fields = dict(re.findall(r"\.(\w+)\s*=\s*([\w]+)", cmap))
        start = int(fields["range_start"], 0)
        length = int(fields["range_length"], 0)
        first = int(fields["glyph_id_start"], 0)
        kind = fields["type"]
        unicode_list = lists.get(fields.get("unicode_list", "NULL"))
        offsets = lists.get(fields.get("glyph_id_ofs_list", "NULL"))
        if kind.endswith("FORMAT0_TINY"):
            pairs = [(start + i, first + i) for i in range(length)]
        elif kind.endswith("FORMAT0_FULL"):
            pairs = [(start + i, first + offsets[i]) for i in range(length) if i == 0 or offsets[i]]
        elif kind.endswith("SPARSE_TINY"):
            pairs = [(start + u, first + i) for i, u in enumerate(unicode_list)]
        else:
            pairs = [(start + u, first + offsets[i]) for i, u in enumerate(unicode_list)]
        for code, glyph in pairs:
            glyphs[code] = glyph
    for code in sorted(glyphs):
        d = descriptions[glyphs[code]]
        w, h = d.get("box_w", 0), d.get("box_h", 0)
        index = d.get("bitmap_index", 0)
        rows = []
        for y in range(h):
            row = ""
            for x in range(w):
                bit = y * w + x
                byte = bitmap[index + bit // 8] if w * h else 0
                row += "#" if byte >> (7 - bit % 8) & 1 else "."
            rows.append(row)
        x, y = d.get("ofs_x", 0), d.get("ofs_y", 0)
        if ink:
            w, h, x, y, rows = cropped(w, h, x, y, rows)
        print("U+%04X adv=%d box=%dx%d ofs=%d,%d dots=%s"
              % (code, d.get("adv_w", 0), w, h, x, y, "/".join(rows)))


main()
