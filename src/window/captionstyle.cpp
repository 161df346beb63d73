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

// The window's captions were laid out for "System" at 12 points, bold. Linux has no such family;
// the Chinese system font it names is a 16-pixel dot-matrix face, for which the window's captions
// were measured, and GNU Unifont (Debian's fonts-unifont) is one of the same design: 16 pixels a
// line, 16 x 16 ideographs and 8 x 16 Latin letters. Its ideographs' ink spans 16 or 17 pixels
// where other CJK faces need 18 and a line spacing of 21, so every caption fits its 17-pixel label
// and the paragraph its six lines. It is named directly, so that no substitution is looked up. The
// face has no bold, and Qt makes none for a fixed-width face: the captions' style draws it.
QFont captionFont()
{
    QFont font(QStringLiteral("Unifont"), 12, QFont::Bold);
    return font;
}

QStyle* captionStyle()
{
    static CaptionStyle style;
    return &style;
}
