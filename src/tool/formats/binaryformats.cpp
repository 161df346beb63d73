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

QByteArray writeBinFormat(const std::vector<Glyph>& glyphs)
{
    QByteArray out;
    out.reserve(2 + qsizetype(glyphs.size()) * (2 + GlyphBytes));
    appendBigEndian16(out, unsigned(glyphs.size()));
    for (const Glyph& glyph : glyphs)
        appendBigEndian16(out, glyph.code);
    for (const Glyph& glyph : glyphs)
        out.append(reinterpret_cast<const char*>(glyph.pattern.data()), GlyphBytes);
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
