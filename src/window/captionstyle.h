// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QFont>
#include <QProxyStyle>

// The application's style, but for texts drawn bold by overstriking: each text is drawn a second
// time a pixel to the right, the way the Chinese system font's bold is drawn. The captions' face
// has no bold of its own, and Qt makes none for a fixed-width face (it would change the widths of
// its glyphs), so without this the captions would show in the regular weight.
class CaptionStyle : public QProxyStyle
{
    Q_OBJECT

public:
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
        bool enabled, const QString& text,
        QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

// The captions' font, Unifont at 12 points, bold (see captionstyle.cpp for why this face).
QFont captionFont();
// The one style that all captions share: it draws their bold.
QStyle* captionStyle();
