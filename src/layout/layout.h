// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// How a display's controller wants a glyph's dots in bytes. A glyph is 16 dots high and 16 (full
// width) or 8 (half width) wide.
//   row:    byte 2r + h (r the row from the top, h the half) holds columns 8h to 8h + 7 of row r,
//           the leftmost dot in bit 7; a half-width glyph has one byte a row.
//   page:   bytes 0 to w - 1 hold columns 0 to w - 1 (w the width) of rows 0 to 7, bytes w to
//           2w - 1 the same columns of rows 8 to 15; the top dot of each byte in bit 0.
//   column: bytes 2c and 2c + 1 hold column c (from the left), rows 0 to 7 and rows 8 to 15; the
//           top dot in bit 0.
// Reversed bits put the first dot of every byte in the other end bit; inverted bits give an
// inked dot as 0.
enum class Scan { Row, Page, Column };

struct Layout {
    Scan scan = Scan::Row;
    bool reverseBits = false;
    bool invert = false;

    bool operator==(const Layout&) const = default;
};

// A glyph's dots: rows from the top, bit 15 of each the leftmost dot, width 16 or 8.
struct Dots {
    int width = 16;
    std::array<quint16, 16> rows {};

    bool operator==(const Dots&) const = default;
    bool at(int row, int column) const { return rows[row] & (0x8000 >> column); }
};

// The dots of a record of the font files: 32 bytes of a full-width glyph, 16 of a half-width one,
// both in rows.
Dots dotsOfRecord(QByteArrayView record);

// The glyph's bytes in the layout: 32 for a full-width glyph, 16 for a half-width one.
QByteArray encodeDots(const Dots& dots, const Layout& layout);
// The dots that a controller wanting the layout reads from the bytes: the inverse of
// encodeDots() for the same layout, and another picture for another.
Dots decodeDots(QByteArrayView bytes, int width, const Layout& layout);

// A display controller whose memory a firmware writes glyphs into.
struct Display {
    const char* name;
    const char* description;
    Layout layout;
};

// The controllers that --display names.
const std::vector<Display>& displays();
std::optional<Display> displayNamed(QByteArrayView name);

// The layout in words, for the comment at the top of an output: "rows from the top, ...".
QByteArray layoutDescription(const Layout& layout, int width);
// The layout as the options that give it: "--scan page --reverse-bits".
QByteArray layoutOptions(const Layout& layout);
