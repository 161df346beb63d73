// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "layout.h"

#include "font/fontsource.h"

#include <QByteArrayList>

#include <algorithm>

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

// "two", "three"; a number past eight as its digits.
QByteArray countWord(int n)
{
    static const char* const Words[]
        = { "no", "a", "two", "three", "four", "five", "six", "seven", "eight" };
    return n >= 0 && n <= 8 ? QByteArray(Words[n]) : QByteArray::number(n);
}

// "0-7, then 8-15", "0-7, 8-15, then 16-23", "0-7, then 8-11": the dots of each byte of a line of
// length dots.
QByteArray spans(int length)
{
    QByteArrayList parts;
    for (int first = 0; first < length; first += 8)
        parts << QByteArray::number(first) + '-'
                + QByteArray::number(std::min(first + 8, length) - 1);
    if (parts.size() < 2)
        return parts.value(0);
    const QByteArray last = parts.takeLast();
    return parts.join(", ") + ", then " + last;
}

QByteArray range(int first, int last)
{
    return QByteArray::number(first) + '-' + QByteArray::number(last);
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

GlyphTable layOut(const std::vector<SelectedGlyph>& glyphs, const FontSource& source,
    const QByteArray& what, const Layout& layout)
{
    GlyphTable table { source.cell(), source.description(), what, {}, source.codeName(),
        glyphBytes(source.cell(), layout.scan) };
    table.glyphs.reserve(glyphs.size());
    for (const SelectedGlyph& glyph : glyphs)
        table.glyphs.push_back({ glyph.code, glyph.character, encodeGlyph(glyph.bitmap, layout) });
    return table;
}

const std::vector<Display>& displays()
{
    static const std::vector<Display> all = {
        { "ks0108", { 128, 64 }, "LCD of two KS0108 halves: pages of 8 rows, the top dot in bit 0",
            { Scan::Page, false, false } },
        { "pcd8544", { 84, 48 }, "LCD of the Nokia 5110: banks of 8 rows, the top dot in bit 0",
            { Scan::Page, false, false } },
        { "sh1106", { 132, 64 }, "OLED: pages of 8 rows, the top dot in bit 0",
            { Scan::Page, false, false } },
        { "ssd1306", { 128, 64 }, "or 128 x 32 OLED: pages of 8 rows, the top dot in bit 0",
            { Scan::Page, false, false } },
        { "ssd1309", { 128, 64 }, "OLED: pages of 8 rows, the top dot in bit 0",
            { Scan::Page, false, false } },
        { "st7565", { 128, 64 }, "LCD: pages of 8 rows, the top dot in bit 0",
            { Scan::Page, false, false } },
        { "st7920", { 128, 64 },
            "LCD, graphic RAM: rows of 16-bit words, the leftmost dot in bit 7 of the first byte",
            { Scan::Row, false, false } },
        { "uc1701", { 128, 64 }, "LCD: pages of 8 rows, the top dot in bit 0",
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

QByteArray layoutDescription(const Layout& layout, CellSize size)
{
    const QByteArray first = layout.reverseBits ? "0" : "7";
    const QByteArray top = layout.reverseBits ? "7" : "0";
    const int w = size.width;
    const int perRow = (w + 7) / 8;
    const int pages = (size.height + 7) / 8;
    QByteArray text;
    switch (layout.scan) {
    case Scan::Row:
        text = perRow == 1 ? QByteArray("rows from the top, a byte a row, the leftmost dot in bit ")
                           : "rows from the top, " + countWord(perRow) + " bytes a row (columns "
                + spans(w) + "), the leftmost dot in bit ";
        text += first;
        break;
    case Scan::Page:
        text = countWord(pages)
            + (pages == 1 ? " page of 8 rows: bytes " : " pages of 8 rows: bytes ")
            + range(0, w - 1) + " are columns " + range(0, w - 1) + " of rows "
            + range(0, std::min(8, size.height) - 1);
        for (int page = 1; page < pages; ++page) {
            text += ", bytes " + range(page * w, (page + 1) * w - 1) + " the same columns of rows "
                + range(8 * page, std::min(8 * page + 8, size.height) - 1);
        }
        if (size.height % 8 != 0)
            text += " (from bit " + top + ")";
        text += "; the top dot of each byte in bit " + top;
        break;
    case Scan::Column:
        text = pages == 1
            ? QByteArray("columns from the left, a byte a column, the top dot in bit ")
            : "columns from the left, " + countWord(pages) + " bytes a column (rows "
                + spans(size.height) + "), the top dot in bit ";
        text += top;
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
