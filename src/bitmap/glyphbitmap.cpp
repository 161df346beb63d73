// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "glyphbitmap.h"

#include <algorithm>

GlyphBitmap::GlyphBitmap(CellSize size)
    : m_size(size)
    , m_rows(qsizetype((size.width + 7) / 8) * size.height, '\0')
{
}

GlyphBitmap GlyphBitmap::fromRows(CellSize size, const QByteArray& rows)
{
    // The bytes are shared where they are a bitmap's already.
    const qsizetype count = qsizetype((size.width + 7) / 8) * size.height;
    if (rows.size() == count && size.width % 8 == 0) {
        GlyphBitmap bitmap;
        bitmap.m_size = size;
        bitmap.m_rows = rows;
        return bitmap;
    }
    return fromRows(size, QByteArrayView(rows));
}

GlyphBitmap GlyphBitmap::fromRows(CellSize size, QByteArrayView rows)
{
    GlyphBitmap bitmap(size);
    if (rows.size() < bitmap.m_rows.size())
        return bitmap;
    std::copy_n(rows.data(), bitmap.m_rows.size(), bitmap.m_rows.data());
    if (const int spare = bitmap.bytesPerRow() * 8 - size.width; spare > 0) {
        const quint8 mask = quint8(0xFF << spare);
        for (int row = 0; row < size.height; ++row) {
            char& last = bitmap.m_rows[(row + 1) * bitmap.bytesPerRow() - 1];
            last = char(quint8(last) & mask);
        }
    }
    return bitmap;
}

void GlyphBitmap::set(int row, int column)
{
    char& byte = m_rows[row * bytesPerRow() + column / 8];
    byte = char(quint8(byte) | (0x80 >> (column % 8)));
}

bool GlyphBitmap::isBlank() const
{
    return std::all_of(m_rows.begin(), m_rows.end(), [](char b) { return b == 0; });
}
