// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "layout.h"

#include "font/fontsource.h"

#include <QByteArrayList>

#include <algorithm>

namespace
{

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
