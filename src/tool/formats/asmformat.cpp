// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "formats.h"

#include <QByteArrayList>
#include <QString>

namespace
{

// A number as A51 writes it in hexadecimal: "12H", and "0F8H" with a 0 before a leading letter,
// so that it does not read as a name.
QByteArray asmHex(unsigned value, int digits)
{
    QByteArray text = QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
    if (text[0] > '9')
        text.prepend('0');
    return text + 'H';
}

const QByteArray Indent(16, ' ');

void appendList(QByteArray& out, const char* directive, const QByteArrayList& items, int perLine)
{
    for (qsizetype i = 0; i < items.size(); i += perLine)
        out += Indent + directive + "      " + items.mid(i, perLine).join(',') + '\n';
}

void appendRecord(
    QByteArray& out, const QByteArray& comment, const QByteArray& label, const QByteArray& bytes)
{
    out += "; " + comment + '\n' + label + ":\n";
    QByteArrayList entries;
    for (char b : bytes)
        entries << asmHex(quint8(b), 2);
    appendList(out, "DB", entries, 16);
}

QByteArray equate(const QByteArray& name, qsizetype value)
{
    return name.leftJustified(Indent.size() - 1, ' ') + " EQU     "
        + QByteArray::number(qlonglong(value)) + '\n';
}

} // namespace

QByteArray writeAsmFormat(const GlyphTables& tables, const FormatOptions& options)
{
    const QByteArray& prefix = options.prefix;
    QByteArray out;
    out += wrapped(tablesDescription(tables, options), ";", 80);
    out += "; " + layoutLine(options) + '\n';
    out += wrapped(prefix + "_codes holds their GB2312 codes in ascending order, " + prefix
            + "_glyphs their records in the same order"
            + (tables.withAscii ? "; " + prefix + "_ascii_codes and " + prefix
                        + "_ascii_glyphs the same for the ASCII characters."
                                : QByteArray(".")),
        ";", 80);
    out += "; Made by hzk16tool; include it in a code segment of your own.\n\n";
    out += equate(prefix + "_count", qsizetype(tables.glyphs.size()));
    if (tables.withAscii)
        out += equate(prefix + "_ascii_count", qsizetype(tables.ascii.size()));
    out += '\n' + prefix + "_glyphs:\n";
    for (const Glyph& glyph : tables.glyphs) {
        const QByteArray code = QByteArray::number(glyph.code, 16).toUpper();
        appendRecord(out, recordName(glyph), prefix + '_' + code, laidOut(glyph, options.layout));
    }
    out += '\n' + prefix + "_codes:\n";
    QByteArrayList codes;
    for (const Glyph& glyph : tables.glyphs)
        codes << asmHex(glyph.code, 4);
    appendList(out, "DW", codes, 8);
    if (tables.withAscii) {
        out += '\n' + prefix + "_ascii_glyphs:\n";
        for (const HalfGlyph& glyph : tables.ascii) {
            const QByteArray code = QByteArray::number(glyph.code, 16).toUpper();
            appendRecord(
                out, recordName(glyph), prefix + "_ascii_" + code, laidOut(glyph, options.layout));
        }
        out += '\n' + prefix + "_ascii_codes:\n";
        QByteArrayList characters;
        for (const HalfGlyph& glyph : tables.ascii)
            characters << asmHex(glyph.code, 2);
        appendList(out, "DB", characters, 16);
    }
    return out;
}
