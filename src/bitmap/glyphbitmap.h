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
// the order of an HZK font file's records, so a 16 x 16 record is the bytes of its bitmap. A
// bitmap of more than one bit a dot (its depth, up to 8) holds each dot's level, from 0 for none to
// 2^depth - 1 for full ink, in a byte of its own, rows from the top.
class GlyphBitmap
{
public:
    GlyphBitmap() = default;
    // A blank bitmap.
    explicit GlyphBitmap(CellSize size, int depth = 1);
    // The bitmap whose rows are these bytes (the bits past the width are dropped), or a blank one
    // where there are too few of them.
    static GlyphBitmap fromRows(CellSize size, QByteArrayView rows);
    static GlyphBitmap fromRows(CellSize size, const QByteArray& rows);

    CellSize size() const { return m_size; }
    int width() const { return m_size.width; }
    int height() const { return m_size.height; }
    int bytesPerRow() const { return m_depth == 1 ? (m_size.width + 7) / 8 : m_size.width; }
    int depth() const { return m_depth; }
    // The level of full ink.
    int topLevel() const { return (1 << m_depth) - 1; }

    // Whether the dot has ink (at any level).
    bool at(int row, int column) const
    {
        if (m_depth != 1)
            return m_rows[row * m_size.width + column] != 0;
        return quint8(m_rows[row * bytesPerRow() + column / 8]) & (0x80 >> (column % 8));
    }
    int level(int row, int column) const
    {
        if (m_depth != 1)
            return quint8(m_rows[row * m_size.width + column]);
        return at(row, column) ? 1 : 0;
    }
    // Inks the dot fully.
    void set(int row, int column);
    void setLevel(int row, int column, int level);
    // The same dots at another depth: full ink at its top level, levels scaled down or up.
    GlyphBitmap withDepth(int depth) const;
    bool isBlank() const;
    // The rows' bytes.
    const QByteArray& rows() const { return m_rows; }

    bool operator==(const GlyphBitmap&) const = default;

private:
    CellSize m_size;
    int m_depth = 1;
    QByteArray m_rows;
};
