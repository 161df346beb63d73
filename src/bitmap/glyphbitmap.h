// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The size of a glyph's cell, in dots.
struct CellSize {
    int width = 0;
    int height = 0;
    bool operator==(const CellSize&) const = default;
};

// One glyph's dots, of any width and height: rows from the top, each of ceil(width / 8) bytes with
// the leftmost dot in the high bit of its first byte and the bits past the width clear. That is
// the order of an HZK font file's records, so a 16 x 16 record is the bytes of its bitmap.
class GlyphBitmap
{
public:
    GlyphBitmap() = default;
    // A blank bitmap.
    explicit GlyphBitmap(CellSize size);
    // The bitmap whose rows are these bytes (the bits past the width are dropped), or a blank one
    // where there are too few of them.
    static GlyphBitmap fromRows(CellSize size, QByteArrayView rows);
    static GlyphBitmap fromRows(CellSize size, const QByteArray& rows);

    CellSize size() const { return m_size; }
    int width() const { return m_size.width; }
    int height() const { return m_size.height; }
    int bytesPerRow() const { return (m_size.width + 7) / 8; }

    bool at(int row, int column) const
    {
        return quint8(m_rows[row * bytesPerRow() + column / 8]) & (0x80 >> (column % 8));
    }
    void set(int row, int column);
    bool isBlank() const;
    // The rows' bytes.
    const QByteArray& rows() const { return m_rows; }

    bool operator==(const GlyphBitmap&) const = default;

private:
    CellSize m_size;
    QByteArray m_rows;
};
