// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Writes the default font files from the Unifont glyphs: the HZK16 file, and the half-width file
// of the ASCII characters beside it.
//
// The output is a headerless HZK16 file: 94 zones x 94 positions x 32 bytes = 282752 bytes. The
// record of zone z and position p (both from 1) starts at ((z - 1) * 94 + (p - 1)) * 32 and holds
// the glyph of the character whose code page 936 code is (0xA0 + z, 0xA0 + p): 16 rows from top
// to bottom, two bytes a row (columns 0-7, then 8-15), the most significant bit leftmost, a set
// bit an inked dot. A half-width (8 x 16) glyph stands in the left half of its cell. A cell with
// no character, or a character without a glyph, is 32 zero bytes.
//
// The half-width file holds 256 records of 16 bytes = 4096 bytes: record c, at c * 16, is the
// glyph of the byte c, 16 rows from top to bottom, a byte a row, the most significant bit
// leftmost. The printable ASCII characters 0x20 to 0x7E have Unifont's 8 x 16 glyphs; every other
// record is blank.
//
// The input is a Unifont .hex file: one glyph a line, "CODEPOINT:BITMAP", the code point in 4 to
// 6 hexadecimal digits and the bitmap in 32 (8 x 16) or 64 (16 x 16) hexadecimal digits, row by
// row. Any other line stops the program with the file name and line number.
//
// Usage: makehzk16 UNIFONT_HEX HZK16_OUTPUT ASC16_OUTPUT

#include "common/codepage936.h"
#include "common/types.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <cstdio>

namespace
{

constexpr int Cells = 94;

[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "makehzk16: %s\n", qUtf8Printable(message));
    std::exit(1);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool parseHex(QByteArrayView digits, quint32& value)
{
    value = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return false;
        value = value * 16 + d;
    }
    return !digits.isEmpty();
}

// A bitmap of 32 or 64 hexadecimal digits as a glyph record.
bool parseBitmap(QByteArrayView digits, GlyphPattern& glyph)
{
    if (digits.size() != 32 && digits.size() != 64)
        return false;
    const bool wide = digits.size() == 64;
    glyph.fill(0);
    for (int row = 0; row < 16; ++row) {
        for (int half = 0; half < (wide ? 2 : 1); ++half) {
            const int at = (row * (wide ? 2 : 1) + half) * 2;
            quint32 byte = 0;
            if (!parseHex(digits.sliced(at, 2), byte))
                return false;
            glyph[row * 2 + half] = static_cast<quint8>(byte);
        }
    }
    return true;
}

QHash<char32_t, GlyphPattern> readUnifont(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    QHash<char32_t, GlyphPattern> glyphs;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QByteArray line = file.readLine().trimmed();
        const qsizetype colon = line.indexOf(':');
        quint32 codePoint = 0;
        GlyphPattern glyph {};
        if (colon < 4 || colon > 6 || !parseHex(QByteArrayView(line).first(colon), codePoint)
            || codePoint > 0x10FFFF || !parseBitmap(QByteArrayView(line).sliced(colon + 1), glyph))
            fail(QStringLiteral("%1:%2: not a Unifont glyph line (CODEPOINT:BITMAP)")
                     .arg(path)
                     .arg(lineNumber));
        glyphs.insert(codePoint, glyph);
    }
    if (glyphs.isEmpty())
        fail(QStringLiteral("%1: holds no glyph").arg(path));
    return glyphs;
}

void write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: makehzk16 UNIFONT_HEX HZK16_OUTPUT ASC16_OUTPUT\n");
        return 2;
    }
    const QString input = QFile::decodeName(argv[1]);
    const QString output = QFile::decodeName(argv[2]);
    const QHash<char32_t, GlyphPattern> glyphs = readUnifont(input);

    QByteArray font(Cells * Cells * GlyphBytes, '\0');
    for (int zone = 1; zone <= Cells; ++zone) {
        for (int position = 1; position <= Cells; ++position) {
            const QString character
                = characterOf(static_cast<InternalCode>((0xA0 + zone) << 8 | (0xA0 + position)));
            if (character.isEmpty())
                continue;
            const auto glyph = glyphs.constFind(character.toUcs4().constFirst());
            if (glyph == glyphs.cend())
                continue;
            const int offset = ((zone - 1) * Cells + (position - 1)) * GlyphBytes;
            std::copy(glyph->cbegin(), glyph->cend(), font.begin() + offset);
        }
    }

    QByteArray ascii(256 * 16, '\0');
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        const auto glyph = glyphs.constFind(c);
        if (glyph == glyphs.cend())
            continue;
        // A half-width glyph stands in the left byte of each row.
        for (int row = 0; row < 16; ++row)
            ascii[c * 16 + row] = char((*glyph)[row * 2]);
    }

    write(output, font);
    write(QFile::decodeName(argv[3]), ascii);
    return 0;
}
