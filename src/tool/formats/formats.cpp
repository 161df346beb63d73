// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the formats share: the records in their layout, and the words of their opening comments.

#include "formats.h"

#include <QByteArrayList>
#include <QString>

#include <algorithm>

QByteArray laidOut(const Glyph& glyph, const Layout& layout)
{
    return encodeDots(dotsOfRecord(QByteArrayView(glyph.pattern.data(), GlyphBytes)), layout);
}

QByteArray laidOut(const HalfGlyph& glyph, const Layout& layout)
{
    return encodeDots(dotsOfRecord(QByteArrayView(glyph.pattern.data(), HalfGlyphBytes)), layout);
}

bool isIdentifier(const QByteArray& text)
{
    if (text.isEmpty() || (text[0] >= '0' && text[0] <= '9'))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '_';
    });
}

QByteArray recordName(const Glyph& glyph)
{
    return QString::fromUcs4(&glyph.character, 1).toUtf8() + ' '
        + QByteArray::number(glyph.code, 16).toUpper() + 'H';
}

QByteArray recordName(const HalfGlyph& glyph)
{
    return (glyph.code == ' ' ? QByteArray("space") : QByteArray(1, char(glyph.code))) + ' '
        + QByteArray::number(glyph.code, 16).toUpper() + 'H';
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
