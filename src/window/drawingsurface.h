// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QFrame>
#include <QList>

// A framed surface that keeps the circles drawn on it and paints them in a 17 x 17-unit
// coordinate system spread over its inner area (inside the frame), origin at the top left.
// Being kept, the drawing survives the window being covered and uncovered.
class DrawingSurface : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int circleCount READ circleCount)

public:
    static constexpr qreal Units = 17;

    explicit DrawingSurface(QWidget* parent = nullptr);

    // Circles drawn from now on are filled with this pattern; at first they are not filled.
    void setFillStyle(Qt::BrushStyle style) { m_fillStyle = style; }
    void drawCircle(qreal x, qreal y, qreal radius);
    void clear();

    int circleCount() const { return static_cast<int>(m_circles.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Circle {
        qreal x;
        qreal y;
        qreal radius;
        Qt::BrushStyle fill;
    };

    QList<Circle> m_circles;
    Qt::BrushStyle m_fillStyle = Qt::NoBrush;
};
