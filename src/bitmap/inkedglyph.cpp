// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "inkedglyph.h"

#include <algorithm>

InkedGlyph inkedGlyph(const GlyphBitmap& dots, int left, int top, int advance16)
{
    int firstRow = dots.height();
    int lastRow = -1;
    int firstColumn = dots.width();
    int lastColumn = -1;
    for (int row = 0; row < dots.height(); ++row) {
        for (int column = 0; column < dots.width(); ++column) {
            if (!dots.at(row, column))
                continue;
            firstRow = std::min(firstRow, row);
            lastRow = std::max(lastRow, row);
            firstColumn = std::min(firstColumn, column);
            lastColumn = std::max(lastColumn, column);
        }
    }
    InkedGlyph glyph;
    glyph.advance16 = advance16;
    glyph.drawnTop = top;
    glyph.drawnBottom = top - dots.height();
    if (lastRow < 0)
        return glyph;
    const CellSize box { lastColumn - firstColumn + 1, lastRow - firstRow + 1 };
    glyph.left = left + firstColumn;
    glyph.bottom = top - (lastRow + 1);
    // Dots inked to every edge are their own box.
    if (box == dots.size()) {
        glyph.ink = dots;
        return glyph;
    }
    glyph.ink = GlyphBitmap(box, dots.depth());
    for (int row = 0; row < box.height; ++row) {
        for (int column = 0; column < box.width; ++column) {
            if (const int level = dots.level(firstRow + row, firstColumn + column))
                glyph.ink.setLevel(row, column, level);
        }
    }
    return glyph;
}

void GlyphLineOfBoxes::take(const InkedGlyph& glyph)
{
    m_top = std::max(m_top, glyph.drawnTop);
    m_bottom = std::min(m_bottom, glyph.drawnBottom);
}
