// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "glyphpresenter.h"

#include "common/glyphview.h"
#include "common/types.h"

namespace
{

const QString LineBreak = QStringLiteral("\r\n");

} // namespace

void GlyphPresenter::BeginPlot()
{
    m_view.SelectCrossHatchFill();
    m_column = 0;
    m_view.ClearDrawing();
    m_row = 0;
}

void GlyphPresenter::AppendListingEntries(int i, quint8 b)
{
    const QString h = hexByteText(b);
    m_view.SetCListing(m_view.GetCListing() + QStringLiteral("0x") + h);
    m_view.SetAsmListing(m_view.GetAsmListing() + h + QLatin1Char('H'));
    if (i != 32) {
        m_view.SetAsmListing(m_view.GetAsmListing() + QLatin1Char(','));
        m_view.SetCListing(m_view.GetCListing() + QLatin1Char(','));
    }
    if (i % 8 == 0 && i != 32)
        m_view.SetAsmListing(m_view.GetAsmListing() + LineBreak);
    if (i % 7 == 0)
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
        if (m_column == 15) {
            ++m_row;
            m_column = 0;
        } else {
            ++m_column;
        }
    }
}
