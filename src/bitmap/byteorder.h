// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "glyphbitmap.h"

#include <QByteArray>
#include <QByteArrayView>

// How a display's controller wants a glyph's dots in bytes, for a glyph of w x h dots:
//   row:    each row from the top in ceil(w / 8) bytes, the leftmost dot in bit 7 of the first
//           (byte ceil(w / 8) r + c / 8 holds column c of row r).
//   page:   pages of 8 rows from the top, each w bytes for the columns from the left, the top dot
//           of each byte in bit 0 (byte w p + c holds rows 8p to 8p + 7 of column c); where h is
//           no multiple of 8 the last page is filled in part, from bit 0.
//   column: each column from the left in ceil(h / 8) bytes, rows 0 to 7 in the first, the top dot
//           in bit 0 (byte ceil(h / 8) c + r / 8 holds row r of column c).
// Reversed bits put the first dot of every byte in the other end bit; inverted bits give an
// inked dot as 0.
enum class Scan { Row, Page, Column };

struct Layout {
    Scan scan = Scan::Row;
    bool reverseBits = false;
    bool invert = false;

    bool operator==(const Layout&) const = default;
};

// How many bytes a glyph of the size takes in the scan: ceil(w / 8) h in rows, ceil(h / 8) w in
// pages and columns (for 16 x 16, 32 in all three).
qsizetype glyphBytes(CellSize size, Scan scan);

// The glyph's bytes in the layout.
QByteArray encodeGlyph(const GlyphBitmap& glyph, const Layout& layout);
// The dots that a controller wanting the layout reads from the bytes: the inverse of
// encodeGlyph() for the same layout, and another picture for another.
GlyphBitmap decodeGlyph(QByteArrayView bytes, CellSize size, const Layout& layout);
