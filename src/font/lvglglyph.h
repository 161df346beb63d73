// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "bitmap/glyphbitmap.h"

#include <QByteArray>

#include <optional>
#include <vector>

// The glyphs of LVGL's fonts, C and binary alike, as lv_font_fmt_txt.c reads them.

// The bits of a font's data from a byte on, the high bit of each byte first; past the end, 0.
class LvglBits
{
public:
    LvglBits(const QByteArray& bytes, qsizetype begin, qsizetype end)
        : m_bytes(bytes)
        , m_bit(begin * 8)
        , m_end(end * 8)
    {
    }

    quint32 take(int count);
    qint32 takeSigned(int count);

private:
    const QByteArray& m_bytes;
    qint64 m_bit = 0;
    qint64 m_end = 0;
};

// How a glyph's dots are kept: each level as it is, in LVGL's runs after each row is XORed with
// the one above it, or in runs alone (LVGL's bitmap formats 0, 1 and 2).
enum class LvglPacking { Plain = 0, RunsOfRowChanges = 1, Runs = 2 };

// The dots of a glyph's box of width x height, read from bits at depth bits a dot as packed, each
// level then the nearest of its own at the depth asked.
GlyphBitmap lvglDots(
    LvglBits& bits, int width, int height, int depth, LvglPacking packing, int depthAsked);

// A character and its glyph's id.
struct LvglCharacter {
    char32_t character = 0;
    quint32 glyph = 0;
};
// A character map: code points from start, their glyphs' ids from first, kept as its kind (LVGL's
// 0 to 3) keeps them: a table of id offsets (ids), a list of code point offsets (codes) with id
// offsets (ids), a range of length code points, or a list of code point offsets alone.
struct LvglMap {
    char32_t start = 0;
    quint32 length = 0;
    quint32 first = 0;
    int kind = 0;
    std::vector<quint32> codes;
    std::vector<quint32> ids;
};
// The characters of the maps whose glyph ids lie among glyphs (glyph 0 is none), in ascending
// order, each as the first map that holds it maps it; nothing where the maps take more steps than
// there are code points (no font's maps do, and they would take long to walk).
std::optional<std::vector<LvglCharacter>> lvglCharacters(
    const std::vector<LvglMap>& maps, quint32 glyphs);
