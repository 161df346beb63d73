// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "builtfont.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// A u8g2 font as the C array that hzk16tool's u8g2 format writes (U8G2_FONT_SECTION("NAME") = "…"),
// read as u8g2 reads its font format: a header of 23 bytes (the count, the widths of the runs'
// and the glyphs' fields, the font's box, the lines of A, g and '(', the offsets of 'A', 'a' and
// the glyphs from U+0100 on), the glyphs below U+0100 (each its code, its record's length, its
// bits) up to two zero bytes, a jump table, and the glyphs from U+0100 on (a big-endian code, the
// length, the bits) up to a zero code. A glyph's bits come from the low bit of each byte: its box,
// offsets and advance, each stored plus half its field's range, then runs of clear and set dots.
// Its line is the font's box.
class U8g2Font : public BuiltFont
{
public:
    // The font of the C source that holds the array, named name in messages; nothing, with why in
    // error, where it holds no such font.
    static std::unique_ptr<U8g2Font> readArray(
        const QByteArray& source, const QString& name, QString* error);
    // The font of the array's bytes; nothing, with why in error, where they are no such font.
    static std::unique_ptr<U8g2Font> read(QByteArray bytes, const QString& name, QString* error);

    QByteArray description() const override;
    Inked inkedGlyph(
        char32_t character, std::optional<InternalCode> code, int depth = 1) const override;
    bool hasGlyph(char32_t character) const override;
    std::vector<char32_t> characters() const override { return charactersOf(m_glyphs); }

protected:
    std::unique_ptr<BuiltFont> copy() const override
    {
        return std::unique_ptr<BuiltFont>(new U8g2Font(*this));
    }

private:
    struct Entry {
        char32_t character = 0;
        qsizetype bits = 0;
        qsizetype end = 0;
    };
    U8g2Font() = default;

    QByteArray m_bytes;
    std::vector<Entry> m_glyphs;
    int m_zeroBits = 0;
    int m_oneBits = 0;
    int m_widthBits = 0;
    int m_heightBits = 0;
    int m_xBits = 0;
    int m_yBits = 0;
    int m_advanceBits = 0;
};
