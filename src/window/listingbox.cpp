// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "listingbox.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionFrame>

#include <cmath>

ListingBox::ListingBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

bool ListingBox::event(QEvent* event)
{
    const bool handled = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Paint) {
        // Over the plain frame, a line edit's frame, highlighted while the box has the focus.
        QPainter painter(this);
        QStyleOptionFrame option;
        option.initFrom(this);
        option.rect = rect();
        option.lineWidth = frameWidth();
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        if (hasFocus())
            option.state |= QStyle::State_HasFocus;
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
    }
    return handled;
}

void ListingBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    update();
}

void ListingBox::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    update();
}

// Sizes the listings' font (the box's default family) so that a listing line of perLine entries
// of the widest kind (entry, with "%1" for its two digits, of the widest digit) fits the width of
// the box's text area, and lines lines fit its height, under any style and default font. The
// font is measured once, at its default size, and scaled down from there with a little to spare,
// since a hinted font's metrics do not shrink quite in proportion; measuring at the new size would
// load the font a second time for nothing. Kerning is off, so a line is as wide as the sum of its
// characters.
void fitListingFont(
    QPlainTextEdit* box, const QFontMetricsF& metrics, int perLine, int lines, const QString& entry)
{
    const qreal margin = box->document()->documentMargin();
    const QRect area = box->contentsRect();
    // A pixel to spare for rounding, and the caret's width at the end of a line.
    const qreal width = area.width() - 2 * margin - 2;
    const qreal height = area.height() - margin;
    QChar widest = u'0';
    for (QChar digit : QStringLiteral("0123456789ABCDEF")) {
        if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest))
            widest = digit;
    }
    qreal line = 0;
    for (QChar c : entry.arg(QString(2, widest)))
        line += metrics.horizontalAdvance(c);
    const qreal excess = std::max(line * perLine / width, metrics.lineSpacing() * lines / height);
    QFont font = box->font();
    font.setKerning(false);
    if (excess > 1)
        font.setPointSizeF(std::floor(font.pointSizeF() / (excess * 1.04) * 4) / 4);
    box->setFont(font);
}
