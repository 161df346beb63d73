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

void appendList(QByteArray& out, const char* directive, const QList<QByteArray>& items, int perLine)
{
    for (qsizetype i = 0; i < items.size(); i += perLine) {
        out += Indent + directive + "      " + items.mid(i, perLine).join(',') + '\n';
    }
}

} // namespace

QByteArray writeAsmFormat(const std::vector<Glyph>& glyphs, const QByteArray& prefix)
{
    const QByteArray n = QByteArray::number(qulonglong(glyphs.size()));
    QByteArray out;
    out += "; The glyphs of " + n
        + " characters from an HZK16 font file: 16 x 16 dots, 32 bytes\n"
          "; each, rows from the top, two bytes a row (columns 0-7, then 8-15), the leftmost dot\n"
          "; in the high bit of a byte, an inked dot a set bit. "
        + prefix
        + "_codes holds their GB2312\n"
          "; codes in ascending order, "
        + prefix
        + "_glyphs their records in the same order.\n"
          "; Made by hzk16tool; include it in a code segment of your own.\n\n";
    out += (prefix + "_count").leftJustified(Indent.size() - 1, ' ') + " EQU     " + n + "\n\n";
    out += prefix + "_glyphs:\n";
    for (const Glyph& glyph : glyphs) {
        const QByteArray code = QByteArray::number(glyph.code, 16).toUpper();
        out += "; " + QString::fromUcs4(&glyph.character, 1).toUtf8() + ' ' + code + "H\n";
        out += prefix + '_' + code + ":\n";
        QList<QByteArray> bytes;
        for (quint8 b : glyph.pattern)
            bytes << asmHex(b, 2);
        appendList(out, "DB", bytes, 16);
    }
    out += '\n' + prefix + "_codes:\n";
    QList<QByteArray> codes;
    for (const Glyph& glyph : glyphs)
        codes << asmHex(glyph.code, 4);
    appendList(out, "DW", codes, 8);
    return out;
}
