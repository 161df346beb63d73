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
            + (tables.ascii ? "; " + prefix + "_ascii_codes and " + prefix
                        + "_ascii_glyphs the same for the ASCII characters."
                            : QByteArray(".")),
        ";", 80);
    out += "; Made by hzk16tool; include it in a code segment of your own.\n\n";
    out += equate(prefix + "_count", qsizetype(tables.glyphs.glyphs.size()));
    if (tables.ascii)
        out += equate(prefix + "_ascii_count", qsizetype(tables.ascii->glyphs.size()));
    // Each table: its records under labels of their own, then its codes, words for GB2312's and
    // bytes for ASCII's.
    const struct {
        const GlyphTable* table;
        QByteArray name;
        const char* directive;
        int digits;
        int perLine;
    } parts[] = {
        { &tables.glyphs, prefix, "DW", 4, 8 },
        { tables.ascii ? &*tables.ascii : nullptr, prefix + "_ascii", "DB", 2, 16 },
    };
    for (const auto& part : parts) {
        if (!part.table)
            continue;
        out += '\n' + part.name + "_glyphs:\n";
        QByteArrayList codes;
        for (const LaidOutGlyph& glyph : part.table->glyphs) {
            const QByteArray code = QByteArray::number(glyph.code, 16).toUpper();
            appendRecord(out, recordName(glyph), part.name + '_' + code, glyph.bytes);
            codes << asmHex(glyph.code, part.digits);
        }
        out += '\n' + part.name + "_codes:\n";
        appendList(out, part.directive, codes, part.perLine);
    }
    return out;
}
