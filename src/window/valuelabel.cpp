// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "valuelabel.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

ValueLabel::ValueLabel(QWidget* parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::IBeamCursor);
}

QString ValueLabel::selectedText() const
{
    const int from = std::min(m_anchor, m_position);
    const int to = std::max(m_anchor, m_position);
    return text().mid(from, to - from);
}

qreal ValueLabel::xOf(int boundary) const
{
    return contentsRect().left() + QFontMetricsF(font()).horizontalAdvance(text().left(boundary));
}

int ValueLabel::boundaryAt(qreal x) const
{
    int nearest = 0;
    for (int i = 1; i <= text().size(); ++i) {
        if (std::abs(xOf(i) - x) < std::abs(xOf(nearest) - x))
            nearest = i;
    }
    return nearest;
}

void ValueLabel::select(int anchor, int position)
{
    const int end = int(text().size());
    m_anchor = std::clamp(anchor, 0, end);
    m_position = std::clamp(position, 0, end);
    update();
}

void ValueLabel::paintEvent(QPaintEvent* event)
{
    // The captions' own drawing first; the selection is drawn over it in the highlight's colours,
    // by the same style, so that it is as bold as the rest.
    QLabel::paintEvent(event);
    const QString selected = selectedText();
    if (selected.isEmpty())
        return;
    const int from = std::min(m_anchor, m_position);
    const QRectF area(xOf(from), contentsRect().top(), xOf(from + int(selected.size())) - xOf(from),
        QFontMetricsF(font()).height());
    QPainter painter(this);
    painter.fillRect(area, palette().brush(QPalette::Highlight));
    painter.setClipRect(area);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
        text(), QPalette::HighlightedText);
}

void ValueLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    const int at = boundaryAt(event->position().x());
    select(at, at);
}

void ValueLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QLabel::mouseMoveEvent(event);
    select(m_anchor, boundaryAt(event->position().x()));
}

void ValueLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mouseReleaseEvent(event);
    select(m_anchor, boundaryAt(event->position().x()));
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && !selectedText().isEmpty())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void ValueLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mouseDoubleClickEvent(event);
    select(0, int(text().size()));
}

void ValueLabel::contextMenuEvent(QContextMenuEvent* event)
{
    if (text().isEmpty())
        return;
    QMenu menu;
    const QString copied = selectedText().isEmpty() ? text() : selectedText();
    menu.addAction(
        QStringLiteral("复制"), this, [copied] { QGuiApplication::clipboard()->setText(copied); });
    menu.exec(event->globalPos());
}
