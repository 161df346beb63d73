// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "layout.h"

namespace
{

quint8 reversed(quint8 b)
{
    quint8 r = 0;
    for (int bit = 0; bit < 8; ++bit)
        r |= ((b >> bit) & 1) << (7 - bit);
    return r;
}

// Where the dot at (row, column) of a glyph of the width goes: the byte, and the bit before bits
// are reversed.
struct Place {
    int index;
    int bit;
};

Place placeOf(Scan scan, int width, int row, int column)
{
    switch (scan) {
    case Scan::Page:
        return { (row / 8) * width + column, row % 8 };
    case Scan::Column:
        return { 2 * column + row / 8, row % 8 };
    case Scan::Row:
        break;
    }
    return { row * (width / 8) + column / 8, 7 - column % 8 };
}

} // namespace

Dots dotsOfRecord(QByteArrayView record)
{
    Dots dots;
    dots.width = record.size() == 16 ? 8 : 16;
    for (int row = 0; row < 16; ++row) {
        if (dots.width == 16) {
            dots.rows[row] = quint16(quint8(record[2 * row]) << 8 | quint8(record[2 * row + 1]));
        } else {
            dots.rows[row] = quint16(quint8(record[row]) << 8);
        }
    }
    return dots;
}

QByteArray encodeDots(const Dots& dots, const Layout& layout)
{
    const int w = dots.width;
    QByteArray bytes(2 * w, '\0');
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < w; ++column) {
            if (!dots.at(row, column))
                continue;
            const auto [index, bit] = placeOf(layout.scan, w, row, column);
            bytes[index] = char(quint8(bytes[index]) | 1 << bit);
        }
    }
    for (char& b : bytes) {
        if (layout.reverseBits)
            b = char(reversed(quint8(b)));
        if (layout.invert)
            b = char(~quint8(b));
    }
    return bytes;
}

Dots decodeDots(QByteArrayView bytes, int width, const Layout& layout)
{
    Dots dots;
    dots.width = width;
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < width; ++column) {
            const auto [index, bit] = placeOf(layout.scan, width, row, column);
            quint8 b = index < bytes.size() ? quint8(bytes[index]) : 0;
            if (layout.invert)
                b = quint8(~b);
            if (layout.reverseBits)
                b = reversed(b);
            if (b & (1 << bit))
                dots.rows[row] |= quint16(0x8000 >> column);
        }
    }
    return dots;
}

const std::vector<Display>& displays()
{
    static const std::vector<Display> all = {
        { "ks0108", "128 x 64 LCD of two KS0108 halves: pages of 8 rows, the top dot in bit 0",
            { Scan::Page, false, false } },
        { "pcd8544", "84 x 48 LCD of the Nokia 5110: banks of 8 rows, the top dot in bit 0",
            { Scan::Page, false, false } },
        { "sh1106", "132 x 64 OLED: pages of 8 rows, the top dot in bit 0",
            { Scan::Page, false, false } },
        { "ssd1306", "128 x 64 or 128 x 32 OLED: pages of 8 rows, the top dot in bit 0",
            { Scan::Page, false, false } },
        { "ssd1309", "128 x 64 OLED: pages of 8 rows, the top dot in bit 0",
            { Scan::Page, false, false } },
        { "st7565", "128 x 64 LCD: pages of 8 rows, the top dot in bit 0",
            { Scan::Page, false, false } },
        { "st7920",
            "128 x 64 LCD, graphic RAM: rows of 16-bit words, the leftmost dot in bit 7 "
            "of the first byte",
            { Scan::Row, false, false } },
        { "uc1701", "128 x 64 LCD: pages of 8 rows, the top dot in bit 0",
            { Scan::Page, false, false } },
    };
    return all;
}

std::optional<Display> displayNamed(QByteArrayView name)
{
    for (const Display& display : displays()) {
        if (name.compare(QByteArrayView(display.name), Qt::CaseInsensitive) == 0)
            return display;
    }
    return std::nullopt;
}

QByteArray layoutDescription(const Layout& layout, int width)
{
    const QByteArray last = QByteArray::number(width - 1);
    const QByteArray first = layout.reverseBits ? "0" : "7";
    const QByteArray top = layout.reverseBits ? "7" : "0";
    QByteArray text;
    switch (layout.scan) {
    case Scan::Row:
        text = width == 16 ? "rows from the top, two bytes a row (columns 0-7, then 8-15), the "
                             "leftmost dot in bit "
                + first
                           : "rows from the top, a byte a row, the leftmost dot in bit " + first;
        break;
    case Scan::Page:
        text = "two pages of 8 rows: bytes 0-" + last + " are columns 0-" + last
            + " of rows 0-7, bytes " + QByteArray::number(width) + '-'
            + QByteArray::number(2 * width - 1)
            + " the same columns of rows 8-15; the top dot of each byte in bit " + top;
        break;
    case Scan::Column:
        text
            = "columns from the left, two bytes a column (rows 0-7, then 8-15), the top dot in bit "
            + top;
        break;
    }
    return text + (layout.invert ? "; an inked dot a clear bit" : "; an inked dot a set bit");
}

QByteArray layoutOptions(const Layout& layout)
{
    QByteArray options = layout.scan == Scan::Row ? "--scan row"
        : layout.scan == Scan::Page               ? "--scan page"
                                                  : "--scan column";
    if (layout.reverseBits)
        options += " --reverse-bits";
    if (layout.invert)
        options += " --invert";
    return options;
}
