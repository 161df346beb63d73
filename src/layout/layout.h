// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "common/types.h"
#include "glyph/glyphbitmap.h"
#include "select/glyphselection.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class FontSource;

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

// A glyph of a table, in the layout: its code (the GB2312 code, or the character itself for a
// half-width one), its character, its bytes.
struct LaidOutGlyph {
    InternalCode code = 0;
    char32_t character = 0;
    QByteArray bytes;
};

// A table of glyphs of one cell size, laid out once for every writer: where they come from, what
// they are ("characters", "printable ASCII characters"), and the glyphs in ascending order of
// their codes.
struct GlyphTable {
    CellSize cell;
    QByteArray source;
    QByteArray what;
    std::vector<LaidOutGlyph> glyphs;
    // What the codes are: "GB2312", or "code page 936" for a face that serves the whole page.
    QByteArray codes = "GB2312";
    // The bytes of each glyph in the table's layout; 0 for glyphs.front().bytes.size().
    qsizetype recordBytes = 0;
    qsizetype bytesEach() const
    {
        return recordBytes > 0 ? recordBytes : glyphs.empty() ? 0 : glyphs.front().bytes.size();
    }
};

// A display controller whose memory a firmware writes glyphs into.
struct Display {
    const char* name;
    // Its usual panel, and what it is, after the panel's size ("OLED: pages of 8 rows, ...").
    CellSize panel;
    const char* description;
    Layout layout;
};

// The controllers that --display names.
const std::vector<Display>& displays();
std::optional<Display> displayNamed(QByteArrayView name);

// The selected glyphs of a source as a table laid out once for every writer.
GlyphTable layOut(const std::vector<SelectedGlyph>& glyphs, const FontSource& source,
    const QByteArray& what, const Layout& layout);

// The layout in words, for the comment at the top of an output: "rows from the top, ...".
QByteArray layoutDescription(const Layout& layout, CellSize size);
// The layout as the options that give it: "--scan page --reverse-bits".
QByteArray layoutOptions(const Layout& layout);
