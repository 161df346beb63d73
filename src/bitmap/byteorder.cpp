// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "byteorder.h"

namespace
{

quint8 reversed(quint8 b)
{
    quint8 r = 0;
    for (int bit = 0; bit < 8; ++bit)
        r |= ((b >> bit) & 1) << (7 - bit);
    return r;
}

// Where the dot at (row, column) of a glyph of the size goes: the byte, and the bit before bits
// are reversed.
struct Place {
    int index;
    int bit;
};

Place placeOf(Scan scan, CellSize size, int row, int column)
{
    switch (scan) {
    case Scan::Page:
        return { (row / 8) * size.width + column, row % 8 };
    case Scan::Column:
        return { column * ((size.height + 7) / 8) + row / 8, row % 8 };
    case Scan::Row:
        break;
    }
    return { row * ((size.width + 7) / 8) + column / 8, 7 - column % 8 };
}

quint8 finished(quint8 b, const Layout& layout)
{
    if (layout.reverseBits)
        b = reversed(b);
    return layout.invert ? quint8(~b) : b;
}

} // namespace

qsizetype glyphBytes(CellSize size, Scan scan)
{
    return scan == Scan::Row ? qsizetype((size.width + 7) / 8) * size.height
                             : qsizetype((size.height + 7) / 8) * size.width;
}

QByteArray encodeGlyph(const GlyphBitmap& glyph, const Layout& layout)
{
    const CellSize size = glyph.size();
    // In rows the bytes are the bitmap's own.
    QByteArray bytes
        = layout.scan == Scan::Row ? glyph.rows() : QByteArray(glyphBytes(size, layout.scan), '\0');
    if (layout.scan != Scan::Row) {
        const QByteArray& rows = glyph.rows();
        const int perRow = glyph.bytesPerRow();
        const int columnBytes = (size.height + 7) / 8;
        char* out = bytes.data();
        for (int row = 0; row < size.height; ++row) {
            for (int k = 0; k < perRow; ++k) {
                const quint8 b = quint8(rows[row * perRow + k]);
                if (b == 0)
                    continue;
                // Each inked dot of the byte, to its column's byte and the row's bit there.
                const int first = layout.scan == Scan::Page ? (row / 8) * size.width + 8 * k
                                                            : 8 * k * columnBytes + row / 8;
                const int step = layout.scan == Scan::Page ? 1 : columnBytes;
                const char bit = char(1 << (row % 8));
                for (int dot = 0; dot < 8; ++dot) {
                    if (b & (0x80 >> dot))
                        out[first + dot * step] |= bit;
                }
            }
        }
    }
    if (layout.reverseBits || layout.invert) {
        for (char& b : bytes)
            b = char(finished(quint8(b), layout));
    }
    return bytes;
}

GlyphBitmap decodeGlyph(QByteArrayView bytes, CellSize size, const Layout& layout)
{
    GlyphBitmap glyph(size);
    for (int row = 0; row < size.height; ++row) {
        for (int column = 0; column < size.width; ++column) {
            const auto [index, bit] = placeOf(layout.scan, size, row, column);
            quint8 b = index < bytes.size() ? quint8(bytes[index]) : 0;
            if (layout.invert)
                b = quint8(~b);
            if (layout.reverseBits)
                b = reversed(b);
            if (b & (1 << bit))
                glyph.set(row, column);
        }
    }
    return glyph;
}
