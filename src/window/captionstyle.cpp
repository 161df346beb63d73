// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "captionstyle.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

void CaptionStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
    const QPalette& palette, bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    if (!painter->font().bold() || text.isEmpty())
        return;
    // A whole number of device pixels, as many as make up one pixel at this scale.
    const qreal ratio = painter->device()->devicePixelRatioF();
    const qreal shift = std::max(1.0, std::round(ratio)) / ratio;
    painter->save();
    painter->translate(shift, 0);
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    painter->restore();
}
