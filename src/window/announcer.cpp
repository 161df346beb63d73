// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "announcer.h"

#include <QAccessibleWidget>

namespace
{

QAccessibleInterface* accessibleAnnouncer(const QString& className, QObject* object)
{
    if (className == u"Announcer" && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleAnnouncer);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString& text)
{
    // Shown and hidden again at once: the screen reader is told that it appeared, and reads its
    // text; the window's looks, tab order and accessible tree stay as they were.
    setAccessibleName(text);
    show();
    hide();
}
