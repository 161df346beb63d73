// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Answers every message box as a person would, by pressing Enter on it once it is up, and keeps
// what each one showed.
class MessageBoxAnswerer : public QObject
{
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QStringList buttons;
        bool buttonIconless;
    };

    MessageBoxAnswerer()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswerer::answer);
        m_timer.start();
    }

    QList<Seen> seen;

    QStringList texts() const
    {
        QStringList list;
        for (const Seen& box : seen)
            list << box.text;
        return list;
    }

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QStringList buttons;
        bool iconless = true;
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
            iconless = iconless && button->icon().isNull();
        }
        seen.append({ box->windowTitle(), box->text(), box->icon(), buttons, iconless });
        QTest::keyClick(box, Qt::Key_Return);
    }

    QTimer m_timer;
};
