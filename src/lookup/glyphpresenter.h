// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

class GlyphView;

// What byte number i (1 to 32) with value b adds to a listing: its entry ("0FH", "0x0F"), then
// a comma and a CR LF where they follow it.
struct ListingEntry {
    QString value;
    bool comma = false;
    bool lineBreak = false;
    // The whole addition.
    QString text() const;
};
struct ListingEntries {
    ListingEntry assembler;
    ListingEntry c;
};
ListingEntries listingEntries(int i, quint8 b);

// Turns the glyph bytes, one at a time as they are read, into one entry of each listing and the
// byte's dots. The listings are extended through the view, so after every byte they hold the
// entries of all bytes presented so far:
//   assembler: "0FH" entries, comma-separated, a CR LF after the 8th, 16th and 24th;
//   C:         "0x0F" entries, comma-separated, a CR LF after the 7th, 14th, 21st and 28th.
// Dots fill a 16 x 16 grid row by row, two bytes a row, most significant bit leftmost; the dot
// at (column, row) is a circle of radius 0.5 centred at (column + 1, row + 1).
class GlyphPresenter
{
public:
    explicit GlyphPresenter(GlyphView& view)
        : m_view(view)
    {
    }

    // Selects the cross-hatch fill, clears the drawing and moves to the first dot.
    void BeginPlot();
    // Appends the entries of byte number i (1 to 32) with value b to both listings.
    void AppendListingEntries(int i, quint8 b);
    // Draws b's inked dots from the current position on and advances it by eight dots.
    void PlotByte(quint8 b);

    int column() const { return m_column; }
    int row() const { return m_row; }

private:
    GlyphView& m_view;
    int m_column = 0;
    int m_row = 0;
};
