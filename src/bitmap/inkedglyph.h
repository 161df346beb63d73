// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "glyphbitmap.h"

#include <cstdint>

// A glyph as the graphics libraries and font formats that place each glyph by its own metrics
// take it (LVGL, BDF): its inked dots alone, their box's place from the pen on the baseline, and
// how far the pen moves on, in sixteenths of a dot (an outline's advance is seldom whole).
struct InkedGlyph {
    // The dots of the box that holds the ink, cropped to it; 0 x 0 for a glyph without a dot.
    GlyphBitmap ink;
    // The box's left edge, in dots right of the pen, and its bottom edge above the baseline (below
    // it, negative).
    int left = 0;
    int bottom = 0;
    int advance16 = 0;
    // The rows of the box it was drawn in, blank edges and all, above and below the baseline:
    // where the top of that box lies up from the baseline, and its bottom (below it, negative).
    int drawnTop = 0;
    int drawnBottom = 0;

    // The advance in whole dots, rounded.
    int advance() const { return (advance16 + 8) / 16; }

    bool operator==(const InkedGlyph&) const = default;
};

// The line that glyphs placed by their own metrics sit on: the rows above its baseline and below.
struct GlyphLine {
    int ascent = 0;
    int descent = 0;
    int height() const { return ascent + descent; }
    bool operator==(const GlyphLine&) const = default;
};

// The line that reaches from the highest top of the boxes the glyphs were drawn in to their lowest
// bottom, as LVGL's converter takes it from the glyphs a font holds: no glyph's ink passes it,
// and it always holds the baseline. A line of no glyph is empty.
class GlyphLineOfBoxes
{
public:
    void take(const InkedGlyph& glyph);
    GlyphLine line() const { return { m_top, -m_bottom }; }

private:
    int m_top = 0;
    int m_bottom = 0;
};

// How far the pen moves on between two glyphs beyond the first one's advance, in dots, unrounded
// (negative: closer): the glyphs by their places in a list of them.
struct GlyphKerning {
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    double dots = 0;
    bool operator==(const GlyphKerning&) const = default;
};

// The glyph of dots whose top left dot lies left dots right of the pen and top dots above the
// baseline (the pen's row being the first below it), cropped to its ink.
InkedGlyph inkedGlyph(const GlyphBitmap& dots, int left, int top, int advance16);

// The glyph in its cell, the pen at the cell's left edge on its baseline (baseline rows of the
// cell above it), and the cell's width its advance.
inline InkedGlyph inkedGlyph(const GlyphBitmap& cell, int baseline)
{
    return inkedGlyph(cell, 0, baseline, cell.width() * 16);
}
