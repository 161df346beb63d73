// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QLabel>

// A caption that shows a value (the code, the address) whose text can be selected with the mouse
// and copied, and is drawn like every other caption: a label whose text becomes selectable the
// usual way is drawn by a text document instead, without the captions' bold. Dragging selects
// (a double click selects all), the selection goes to the X11 selection, and the context menu
// copies it (or the whole value, with none). It never takes the focus.
class ValueLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ValueLabel(QWidget* parent = nullptr);

    QString selectedText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The character boundary nearest to x, and the x of a boundary.
    int boundaryAt(qreal x) const;
    qreal xOf(int boundary) const;
    void select(int anchor, int position);

    int m_anchor = 0;
    int m_position = 0;
};
