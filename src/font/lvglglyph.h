// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "builtfont.h"

#include "bitmap/glyphbitmap.h"
#include "bitmap/inkedglyph.h"

#include <QByteArray>
#include <QtEndian>

#include <optional>
#include <vector>

// LVGL's fonts, C and binary alike, as lv_font_fmt_txt.c reads them: their glyphs, character
// maps and kerning.

// The little-endian number of the file's bytes at at, which the caller has found within them.
inline quint32 little32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
inline quint16 little16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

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

// A font's kerning as LVGL keeps it: pairs of glyph ids, left and right, each with its value, or
// each glyph's class on either side of a pair (0 none) and the values of pairs of classes, row by
// row of the left class; each value scaled by kern_scale, a 12.4 fixed-point number.
struct LvglKerning {
    int scale16 = 0;
    bool classes = false;
    std::vector<std::pair<quint32, quint32>> pairs;
    std::vector<int> pairValues;
    std::vector<int> leftClass;
    std::vector<int> rightClass;
    int rightClasses = 0;
    std::vector<int> classValues;

    bool isEmpty() const { return classes ? classValues.empty() : pairs.empty(); }
    // The kerning between two glyphs, in sixteenths of a dot, as lv_font_fmt_txt.c scales it.
    int between(quint32 left, quint32 right) const;
    // The kerning between the glyphs of the characters (each one's glyph found among the
    // font's characters), in dots, by their places in the list, in the order of the left one's
    // place, then the right one's; none where the font has no glyph of one.
    std::vector<GlyphKerning> of(
        const std::vector<LvglCharacter>& characters, const std::vector<char32_t>& kerned) const;
};

// A font built for LVGL, read back: its characters found and its glyphs kerned as LVGL finds and
// kerns them.
class LvglFont : public BuiltFont
{
public:
    std::vector<char32_t> characters() const override { return charactersOf(m_characters); }
    bool hasGlyph(char32_t character) const override
    {
        return entryOfCharacter(m_characters, character) != nullptr;
    }
    std::vector<GlyphKerning> kerning(const std::vector<char32_t>& characters) const override
    {
        return m_kerning.of(m_characters, characters);
    }
    bool hasKerning() const override { return !m_kerning.isEmpty(); }
    bool kernsAsLvgl() const override { return true; }

protected:
    // Its description: "an LVGL C font of 8 glyphs".
    QByteArray described(const char* kind) const
    {
        return QByteArray("an LVGL ") + kind + " font of "
            + QByteArray::number(qsizetype(m_characters.size())) + " glyphs";
    }

    // Each character's glyph id, in ascending order of code points.
    std::vector<LvglCharacter> m_characters;
    LvglKerning m_kerning;
};
