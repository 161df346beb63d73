// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "font/fontimage.h"
#include "formats.h"

#include <cstring>

namespace
{

void appendBigEndian16(QByteArray& out, unsigned value)
{
    out += char(value >> 8 & 0xFF);
    out += char(value & 0xFF);
}

} // namespace

QByteArray writeBinFormat(const GlyphTables& tables, const Layout& layout)
{
    QByteArray out;
    out.reserve(4 + qsizetype(tables.glyphs.size()) * (2 + GlyphBytes)
        + qsizetype(tables.ascii.size()) * (2 + HalfGlyphBytes));
    appendBigEndian16(out, unsigned(tables.glyphs.size()));
    for (const Glyph& glyph : tables.glyphs)
        appendBigEndian16(out, glyph.code);
    for (const Glyph& glyph : tables.glyphs)
        out += laidOut(glyph, layout);
    if (tables.withAscii) {
        appendBigEndian16(out, unsigned(tables.ascii.size()));
        for (const HalfGlyph& glyph : tables.ascii)
            appendBigEndian16(out, glyph.code);
        for (const HalfGlyph& glyph : tables.ascii)
            out += laidOut(glyph, layout);
    }
    return out;
}

QByteArray writeHzk16Format(const std::vector<Glyph>& glyphs)
{
    qsizetype size = 0;
    for (const Glyph& glyph : glyphs) {
        const qsizetype zoneEnd = ((glyph.code >> 8) - 0xA0) * 94 * GlyphBytes;
        size = std::max(size, zoneEnd);
    }
    QByteArray out(size, '\0');
    for (const Glyph& glyph : glyphs)
        std::memcpy(out.data() + recordOffset(glyph.code), glyph.pattern.data(), GlyphBytes);
    return out;
}
