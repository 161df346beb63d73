# SPDX-FileCopyrightText: 2026 The hzk16view developers
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Reads the glyphs of an LVGL font of 1, 2, 3, 4 or 8 bits a dot, plain or compressed (the
run-length coding that lv_font_fmt_txt.c's rle_next() decodes, each row XORed with the one above
or not): a C font as its format describes
it (lv_font_fmt_txt.h: the bitmaps, the glyph descriptions, the character maps), or a binary one
(any other file name) as lv_binfont_create() reads it (its tables head, cmap, loca and glyf, little
endian, each glyph's fields and dots a stream of bits from the high bit on). Prints each
character's glyph, one line each, in code point order:
U+XXXX adv=A box=WxH ofs=X,Y dots=ROW/ROW/... (each row the box's dots as # and ., or above 1 bit
a dot each dot's level in hexadecimal, 0 as . or ..). With --ink, each box is cropped to its inked dots first, so
that a box with blank rows or columns at its edges, or without a dot (0 x 0), reads as its ink.
With --kerning, each pair of characters that the font kerns instead, as LVGL moves the pen on
between them beyond the first one's advance, in 1/16 of a dot: U+XXXX U+YYYY kern=K (kern_dsc's
pairs of glyph ids, or its classes of them, each value in 4.4 fixed point times kern_scale / 16;
the binary font's kern table, of format 0 or 3, the same). With --line, the font's line as LVGL
takes it: line_height=H base_line=B (the binary font's ascent less its descent, and its descent
below the baseline, as lv_binfont_create() makes them).
Usage: lvglfont.py [--ink | --kerning | --line] FONT.c"""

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
    """The box of rows (lists of dots) at (x, y) (y its bottom, up from the baseline), cropped to
    its ink."""
    inked = [(r, c) for r in range(h) for c in range(w) if rows[r][c].strip(".")]
    if not inked:
        return 0, 0, 0, 0, []
    top, bottom = min(r for r, _ in inked), max(r for r, _ in inked)
    left, right = min(c for _, c in inked), max(c for _, c in inked)
    return (right - left + 1, bottom - top + 1, x + left, y + (h - 1 - bottom),
            [row[left:right + 1] for row in rows[top:bottom + 1]])


def read_binary(data):
    """The descriptions, cmaps as (start, length, first, type, list) and bitmaps of a binary font,
    as the C font's reader has them: descriptions as dicts, glyph bitmaps as bit strings."""
    import struct

    def table(offset, label):
        length, name = struct.unpack_from("<I4s", data, offset)
        if name != label:
            sys.exit("lvglfont.py: no %s table at %d" % (label.decode(), offset))
        return length

    head = table(0, b"head")
    fields = struct.unpack_from("<IHHHhHhHhhHHBBBBBBBBBBhH", data, 8)
    loc_format, adv_format, bpp = fields[12], fields[14], fields[15]
    xy_bits, wh_bits, adv_bits, compression = fields[16], fields[17], fields[18], fields[19]
    if bpp not in (1, 2, 3, 4, 8) or compression not in (0, 1, 2):
        sys.exit("lvglfont.py: only fonts of 1, 2, 3, 4 or 8 bits a dot, plain or compressed")
    line = {"ascent": fields[3], "descent": fields[4], "bpp": bpp, "format": compression}
    cmap_start = head
    cmap_length = table(cmap_start, b"cmap")
    (count,) = struct.unpack_from("<I", data, cmap_start + 8)
    cmaps = []
    for i in range(count):
        offset, start, length, first, entries, kind = struct.unpack_from(
            "<IIHHHB", data, cmap_start + 12 + 16 * i)
        at = cmap_start + offset
        codes = list(struct.unpack_from("<%dH" % entries, data, at)) if kind in (1, 3) else None
        ids = None
        if kind == 0:
            ids = list(data[at:at + entries])
        elif kind == 1:
            ids = list(struct.unpack_from("<%dH" % entries, data, at + 2 * entries))
        cmaps.append((start, length, first, kind, codes, ids))
    loca_start = cmap_start + cmap_length
    loca_length = table(loca_start, b"loca")
    (glyphs,) = struct.unpack_from("<I", data, loca_start + 8)
    offsets = struct.unpack_from("<%d%s" % (glyphs, "I" if loc_format else "H"), data,
                                 loca_start + 12)
    glyf_start = loca_start + loca_length
    glyf_length = table(glyf_start, b"glyf")
    kerning = {}
    kern_start = glyf_start + glyf_length
    if fields[1] > 3:
        table(kern_start, b"kern")
        scale = fields[11]
        at = kern_start + 12
        if data[kern_start + 8] == 0:
            (count,) = struct.unpack_from("<I", data, at)
            wide = fields[13]
            ids = struct.unpack_from("<%d%s" % (2 * count, "H" if wide else "B"), data, at + 4)
            values = struct.unpack_from("<%db" % count, data, at + 4 + (4 if wide else 2) * count)
            kerning = pairs_kerning(ids, values, scale)
        else:
            last, left_count, right_count = struct.unpack_from("<HBB", data, at)
            left = data[at + 4:at + 4 + last]
            right = data[at + 4 + last:at + 4 + 2 * last]
            values = struct.unpack_from("<%db" % (left_count * right_count), data, at + 4 + 2 * last)
            kerning = classes_kerning(left, right, right_count, values, scale)
    line["kerning"] = kerning
    descriptions = []
    for i in range(glyphs):
        at = glyf_start + offsets[i]
        end = glyf_start + (offsets[i + 1] if i + 1 < glyphs else glyf_length)
        bits = "".join(format(b, "08b") for b in data[at:end])
        position = [0]

        def take(n, signed=False):
            value = int(bits[position[0]:position[0] + n] or "0", 2)
            position[0] += n
            if signed and n and value >> (n - 1):
                value -= 1 << n
            return value

        d = {}
        if i > 0:
            d["adv_w"] = take(adv_bits) * (16 if adv_format == 0 else 1)
            d["ofs_x"] = take(xy_bits, True)
            d["ofs_y"] = take(xy_bits, True)
            d["box_w"] = take(wh_bits)
            d["box_h"] = take(wh_bits)
        d["bits"] = bits[position[0]:]
        descriptions.append(d)
    return line, cmaps, descriptions


def pairs_kerning(ids, values, scale):
    """Each pair's kerning, by glyph ids, as LVGL applies it: value x scale >> 4."""
    return dict(((ids[2 * i], ids[2 * i + 1]), (v * scale) >> 4) for i, v in enumerate(values)
                if (v * scale) >> 4)


def classes_kerning(left, right, right_count, values, scale):
    kerning = {}
    for l, lc in enumerate(left):
        for r, rc in enumerate(right):
            if lc and rc:
                value = (values[(lc - 1) * right_count + rc - 1] * scale) >> 4
                if value:
                    kerning[(l, r)] = value
    return kerning


def kerning_c(source):
    """A C font's kerning, by glyph ids."""
    dsc = re.search(r"\.kern_dsc\s*=\s*([&\w]+)", source).group(1)
    if dsc == "NULL":
        return {}
    scale = int(re.search(r"\.kern_scale\s*=\s*(\d+)", source).group(1))
    if int(re.search(r"\.kern_classes\s*=\s*(\d+)", source).group(1)) == 0:
        return pairs_kerning(numbers(array(source, "kern_pair_glyph_ids")),
                             numbers(array(source, "kern_pair_values")), scale)
    right_count = int(re.search(r"\.right_class_cnt\s*=\s*(\d+)", source).group(1))
    return classes_kerning(numbers(array(source, "kern_left_class_mapping")),
                           numbers(array(source, "kern_right_class_mapping")), right_count,
                           numbers(array(source, "kern_class_values")), scale)


def read_c(source):
    """The same of a C font, and its bits a dot."""
    bitmap = numbers(without_comments(array(source, "(?:glyph_bitmap|bitmaps)")))
    bits = "".join(format(b, "08b") for b in bitmap)
    descriptions = []
    for entry in re.findall(r"\{([^{}]*)\}", without_comments(array(source, "glyph_dsc"))):
        fields = dict((k, int(v, 0)) for k, v in re.findall(r"\.(\w+)\s*=\s*(-?\w+)", entry))
        descriptions.append(fields)
    # Each glyph's bits reach to where the next glyph's begin.
    starts = sorted(set(d.get("bitmap_index", 0) for d in descriptions)) + [len(bitmap)]
    ends = dict(zip(starts, starts[1:]))
    for d in descriptions:
        start = d.get("bitmap_index", 0)
        d["bits"] = bits[8 * start:8 * ends.get(start, len(bitmap))]
    lists = {}
    for name, body in re.findall(r"\b(\w+)\[\]\s*=\s*\{(.*?)\};", source, re.S):
        if "unicode_list" in name or "glyph_id_ofs_list" in name:
            lists[name] = numbers(without_comments(body))
    kinds = {"FORMAT0_FULL": 0, "SPARSE_FULL": 1, "FORMAT0_TINY": 2, "SPARSE_TINY": 3}
    cmaps = []
    for cmap in re.findall(r"\{([^{}]*\.range_start[^{}]*)\}", array(source, "cmaps")):
        fields = dict(re.findall(r"\.(\w+)\s*=\s*([\w]+)", cmap))
        kind = kinds[fields["type"].split("CMAP_")[-1]]
        cmaps.append((int(fields["range_start"], 0), int(fields["range_length"], 0),
                      int(fields["glyph_id_start"], 0), kind,
                      lists.get(fields.get("unicode_list", "NULL")),
                      lists.get(fields.get("glyph_id_ofs_list", "NULL"))))
    bpp = int(re.search(r"\.bpp\s*=\s*(\d+)", source).group(1))
    form = re.search(r"\.bitmap_format\s*=\s*(\w+)", source).group(1)
    form = {"LV_FONT_FMT_TXT_PLAIN": 0, "LV_FONT_FMT_TXT_COMPRESSED": 1,
            "LV_FONT_FMT_TXT_COMPRESSED_NO_PREFILTER": 2}.get(form, form)
    return cmaps, descriptions, bpp, int(form), kerning_c(source)


def main():
    arguments = sys.argv[1:]
    ink = arguments[:1] == ["--ink"]
    path = arguments[-1]
    if arguments[:1] == ["--line"]:
        if path.endswith(".c"):
            source = open(path, encoding="utf-8").read()
            height, base = (int(re.search(r"\.%s\s*=\s*(-?\d+)" % name, source).group(1))
                            for name in ("line_height", "base_line"))
        else:
            line = read_binary(open(path, "rb").read())[0]
            height, base = line["ascent"] - line["descent"], -line["descent"]
        print("line_height=%d base_line=%d" % (height, base))
        return
    if path.endswith(".c"):
        cmaps, descriptions, bpp, form, kerning = read_c(open(path, encoding="utf-8").read())
    else:
        line, cmaps, descriptions = read_binary(open(path, "rb").read())
        bpp, form, kerning = line["bpp"], line["format"], line["kerning"]
    glyphs = {}
    for start, length, first, kind, codes, ids in cmaps:
        if kind == 2:
            pairs = [(start + i, first + i) for i in range(length)]
        elif kind == 0:
            pairs = [(start + i, first + ids[i]) for i in range(length) if i == 0 or ids[i]]
        elif kind == 3:
            pairs = [(start + u, first + i) for i, u in enumerate(codes)]
        else:
            pairs = [(start + u, first + ids[i]) for i, u in enumerate(codes)]
        for code, glyph in pairs:
            glyphs[code] = glyph
    if arguments[:1] == ["--kerning"]:
        codes = dict((glyph, code) for code, glyph in glyphs.items())
        for (l, r), value in sorted(kerning.items(), key=lambda p: (codes[p[0][0]], codes[p[0][1]])):
            print("U+%04X U+%04X kern=%d" % (codes[l], codes[r], value))
        return
    for code in sorted(glyphs):
        d = descriptions[glyphs[code]]
        w, h = d.get("box_w", 0), d.get("box_h", 0)
        levels = decompressed(d["bits"], w, h, bpp, form == 1) if form else \
            [int(d["bits"][i * bpp:(i + 1) * bpp] or "0", 2) for i in range(w * h)]
        rows = [[dot(levels[y * w + x], bpp) for x in range(w)] for y in range(h)]
        x, y = d.get("ofs_x", 0), d.get("ofs_y", 0)
        if ink:
            w, h, x, y, rows = cropped(w, h, x, y, rows)
        print("U+%04X adv=%d box=%dx%d ofs=%d,%d dots=%s"
              % (code, d.get("adv_w", 0), w, h, x, y, "/".join("".join(row) for row in rows)))


def decompressed(bits, w, h, bpp, prefiltered):
    """The w x h levels of a compressed glyph: the first pixel's level as it is; after a pixel
    equal to the one before, each 1 bit one more of it and a 0 bit the end of the run before the
    next level; the 11th 1 bit followed by a 6-bit count c: c - 1 more, then the next level (for
    c = 0, the next level at once). Rows XORed with the decoded row above where prefiltered."""
    position = [0]

    def take(n):
        value = int(bits[position[0]:position[0] + n] or "0", 2)
        position[0] += n
        return value

    out = []
    previous = None
    state, count = "single", 0
    for _ in range(w * h):
        if state == "single":
            value = take(bpp)
            if previous is not None and value == previous:
                state, count = "repeat", 0
            previous = value
        elif state == "repeat":
            count += 1
            if take(1):
                value = previous
                if count == 11:
                    count = take(6)
                    if count:
                        state = "counter"
                    else:
                        value = previous = take(bpp)
                        state = "single"
            else:
                value = previous = take(bpp)
                state = "single"
        else:
            value = previous
            count -= 1
            if count == 0:
                value = previous = take(bpp)
                state = "single"
        out.append(value)
    if prefiltered:
        for i in range(w, w * h):
            out[i] ^= out[i - w]
    return out


def dot(level, bpp):
    """A dot of the level: # or . at 1 bit, else its level in hexadecimal."""
    if bpp == 1:
        return "#" if level else "."
    digits = 2 if bpp == 8 else 1
    return "%0*x" % (digits, level) if level else "." * digits


main()
