// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the formats share: the records in their layout, and the words of their opening comments.

#include "formats.h"

#include <QByteArrayList>
#include <QString>

#include <algorithm>

bool isIdentifier(const QByteArray& text)
{
    if (text.isEmpty() || (text[0] >= '0' && text[0] <= '9'))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '_';
    });
}

QByteArray prefixFromFileName(const QByteArray& path, const QByteArray& fallback)
{
    // A device (/dev/stdout, /proc/self/fd/1) names no font.
    if (path.startsWith("/dev/") || path.startsWith("/proc/"))
        return fallback;
    QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    name.truncate(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
    for (char& c : name) {
        if (!isIdentifier("_" + QByteArray(1, c)))
            c = '_';
    }
    if (name.isEmpty() || std::all_of(name.begin(), name.end(), [](char c) { return c == '_'; }))
        return fallback;
    return name[0] >= '0' && name[0] <= '9' ? "font_" + name : name;
}

QByteArray recordName(const LaidOutGlyph& glyph)
{
    return (glyph.character == u' ' ? QByteArray("space")
                                    : QString::fromUcs4(&glyph.character, 1).toUtf8())
        + ' ' + QByteArray::number(glyph.code, 16).toUpper() + 'H';
}

QByteArray counted(qsizetype count, const QByteArray& noun)
{
    return QByteArray::number(count) + ' ' + (count == 1 ? noun.chopped(1) : noun);
}

QByteArray characterComment(char32_t character)
{
    const QByteArray code
        = QByteArray::number(uint(character), 16).toUpper().rightJustified(4, '0');
    return "U+" + code + ' '
        + (character == u' ' ? QByteArray("space") : QString::fromUcs4(&character, 1).toUtf8());
}

QByteArray tablesDescription(const GlyphTables& tables, const FormatOptions& options)
{
    QByteArrayList sentences;
    for (const GlyphTable* table : { &tables.glyphs, tables.ascii ? &*tables.ascii : nullptr }) {
        if (!table)
            continue;
        const CellSize cell = table->cell;
        sentences << "The glyphs of " + counted(qsizetype(table->glyphs.size()), table->what)
                + " from " + table->source + ", " + QByteArray::number(cell.width) + " x "
                + QByteArray::number(cell.height) + " dots in "
                + QByteArray::number(glyphBytes(cell, options.layout.scan))
                + " bytes each: " + layoutDescription(options.layout, cell) + '.';
    }
    return sentences.join(' ');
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
