// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "drawingsurface.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace
{

// Screen readers announce the surface as a picture, not as a frame.
QAccessibleInterface* accessibleSurface(const QString& className, QObject* object)
{
    if (className == u"DrawingSurface" && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

DrawingSurface::DrawingSurface(QWidget* parent)
    : QFrame(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleSurface);
        return true;
    }();
    Q_UNUSED(installed);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

void DrawingSurface::drawCircle(qreal x, qreal y, qreal radius)
{
    m_circles.append({ x, y, radius, m_fillStyle });
    update();
}

void DrawingSurface::clear()
{
    m_circles.clear();
    update();
}

void DrawingSurface::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_circles.isEmpty())
        return;
    const QRectF inner = contentsRect();
    const qreal unitX = inner.width() / Units;
    const qreal unitY = inner.height() / Units;
    const QColor ink = palette().color(QPalette::WindowText);

    // Painted in device pixels, so the hatch keeps its ordinary spacing at any size.
    QPainter painter(this);
    // Smooth circles at any scale; the hatch inside stays a pattern of whole device pixels.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(inner);
    painter.setPen(ink);
    for (const Circle& circle : std::as_const(m_circles)) {
        painter.setBrush(QBrush(ink, circle.fill));
        painter.drawEllipse(
            QPointF(inner.left() + circle.x * unitX, inner.top() + circle.y * unitY),
            circle.radius * unitX, circle.radius * unitY);
    }
}
