// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "glyphpresenter.h"

#include "common/glyphview.h"
#include "common/types.h"

namespace
{

const QString LineBreak = QStringLiteral("\r\n");
// The dots of a row of the 16 x 16 grid.
constexpr int GlyphWidth = 16;

} // namespace

void GlyphPresenter::BeginPlot()
{
    m_view.SelectCrossHatchFill();
    m_column = 0;
    m_view.ClearDrawing();
    m_row = 0;
}

ListingEntries listingEntries(int i, quint8 b)
{
    const QString h = hexByteText(b);
    const bool comma = i != GlyphBytes;
    return { { h + QLatin1Char('H'), comma, i % 8 == 0 && i != GlyphBytes },
        { QStringLiteral("0x") + h, comma, i % 7 == 0 } };
}

QString ListingEntry::text() const
{
    return value + (comma ? QStringLiteral(",") : QString()) + (lineBreak ? LineBreak : QString());
}

void GlyphPresenter::AppendListingEntries(int i, quint8 b)
{
    const ListingEntries entries = listingEntries(i, b);
    m_view.SetCListing(m_view.GetCListing() + entries.c.value);
    m_view.SetAsmListing(m_view.GetAsmListing() + entries.assembler.value);
    if (entries.assembler.comma) {
        m_view.SetAsmListing(m_view.GetAsmListing() + QLatin1Char(','));
        m_view.SetCListing(m_view.GetCListing() + QLatin1Char(','));
    }
    if (entries.assembler.lineBreak)
        m_view.SetAsmListing(m_view.GetAsmListing() + LineBreak);
    if (entries.c.lineBreak)
        m_view.SetCListing(m_view.GetCListing() + LineBreak);
}

void GlyphPresenter::PlotByte(quint8 b)
{
    // Mirrored, the byte's most significant bit comes out first and lands leftmost.
    unsigned m = 0;
    for (unsigned weight = 128; weight >= 1; weight /= 2) {
        if (b % 2 == 1)
            m += weight;
        b /= 2;
    }
    for (int dot = 0; dot < 8; ++dot) {
        if (m % 2 == 1)
            m_view.DrawCircle(m_column + 1, m_row + 1, 0.5);
        m /= 2;
        if (m_column == GlyphWidth - 1) {
            ++m_row;
            m_column = 0;
        } else {
            ++m_column;
        }
    }
}
