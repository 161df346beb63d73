// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QWidget>

// Tells a screen reader something that has changed outside the control with the focus, which is
// all it speaks of by itself: the text shows for an instant as a notification, which screen
// readers announce as it appears. It takes no room and no focus, and draws nothing.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent = nullptr);

    void announce(const QString& text);
};
