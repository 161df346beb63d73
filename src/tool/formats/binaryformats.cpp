// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "font/fontimage.h"
#include "formats.h"

#include <QByteArrayList>

#include <cstring>

namespace
{

void appendBigEndian16(QByteArray& out, unsigned value)
{
    out += char(value >> 8 & 0xFF);
    out += char(value & 0xFF);
}

} // namespace

QByteArray laidOut(const Glyph& glyph, const Layout& layout)
{
    return encodeDots(dotsOfRecord(QByteArrayView(glyph.pattern.data(), GlyphBytes)), layout);
}

QByteArray laidOut(const HalfGlyph& glyph, const Layout& layout)
{
    return encodeDots(dotsOfRecord(QByteArrayView(glyph.pattern.data(), HalfGlyphBytes)), layout);
}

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

QByteArray tablesDescription(const GlyphTables& tables, const FormatOptions& options)
{
    QByteArray text = "The glyphs of " + QByteArray::number(qulonglong(tables.glyphs.size()))
        + " characters from an HZK16 font file, 16 x 16 dots in 32 bytes each: "
        + layoutDescription(options.layout, 16) + '.';
    if (tables.withAscii) {
        text += " The glyphs of " + QByteArray::number(qulonglong(tables.ascii.size()))
            + " printable ASCII characters from a half-width font file, 8 x 16 dots in 16 bytes "
              "each: "
            + layoutDescription(options.layout, 8) + '.';
    }
    return text;
}

QByteArray layoutLine(const FormatOptions& options)
{
    QByteArray text = "Layout: " + layoutOptions(options.layout);
    if (!options.display.isEmpty())
        text += ", for the " + options.display.toUpper() + " (--display " + options.display + ')';
    return text + '.';
}

QByteArray wrapped(const QByteArray& text, const QByteArray& lead, int width)
{
    QByteArray out;
    QByteArray line = lead;
    for (const QByteArray& word : text.split(' ')) {
        if (line.size() > lead.size() && line.size() + 1 + word.size() > width) {
            out += line + '\n';
            line = lead;
        }
        line += ' ' + word;
    }
    return out + line + '\n';
}
