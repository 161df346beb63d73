// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "terminationsignals.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{

int signalPipe[2] = { -1, -1 };
bool requested = false;
QPointer<QWidget> closing;

// Only async-signal-safe work here: the event loop reads the pipe and does the rest.
void onSignal(int number)
{
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void closeWindow()
{
    // Queued: a message box's own loop ends first, and the window then closes from the main loop.
    if (closing)
        QMetaObject::invokeMethod(closing, &QWidget::close, Qt::QueuedConnection);
}

} // namespace

void catchTerminationSignals()
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : { SIGTERM, SIGINT, SIGHUP })
        ::sigaction(number, &action, nullptr);
}

void watchTerminationSignals()
{
    if (signalPipe[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte = 0;
        while (::read(signalPipe[0], &byte, 1) > 0) { }
        requested = true;
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
        closeWindow();
    });
}

void closeOnTerminationSignals(QWidget* window)
{
    closing = window;
    if (requested)
        closeWindow();
}
