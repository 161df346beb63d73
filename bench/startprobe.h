// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "selfstatus.h"

#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

// Ends a start-up probe once its window has been painted whole: prints "shown NANOSECONDS PEAK_KB",
// the monotonic clock and the peak resident memory (VmHWM) at that moment, and exits at once.
class StartProbe : public QObject
{
public:
    explicit StartProbe(QWidget* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window is painted before its children; the whole of it is on the screen once
        // the event loop comes round again.
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QMetaObject::invokeMethod(this, &StartProbe::report, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report()
    {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("shown %lld %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec,
            static_cast<long long>(statusKilobytes("VmHWM")));
        std::fflush(stdout);
        _exit(0);
    }

    bool m_painted = false;
};
