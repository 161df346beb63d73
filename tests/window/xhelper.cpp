// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A helper for the tests that drive the real program on an X server:
//   xhelper grab WINDOW FILE   saves a screenshot of the window as PNG
//   xhelper close WINDOW       asks the window to close, as a window manager's close button does
//   xhelper clipboard          prints the clipboard's text
//   xhelper window TITLE       shows an empty window with that title until it is closed
// WINDOW is an X window id in decimal, as xdotool prints it.

#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>
#include <QRasterWindow>
#include <QScreen>
#include <QTimer>

#include <X11/Xlib.h>

#include <cstdio>

namespace
{

int closeWindow(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const QByteArray command = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (command == "close" && argc == 3)
        return closeWindow(std::strtoul(argv[2], nullptr, 10));

    QGuiApplication app(argc, argv);
    if (command == "grab" && argc == 4) {
        const QPixmap shot
            = QGuiApplication::primaryScreen()->grabWindow(std::strtoul(argv[2], nullptr, 10));
        return !shot.isNull() && shot.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
    }
    if (command == "clipboard" && argc == 2) {
        // Let the clipboard's owner answer before asking.
        QTimer::singleShot(200, &app, &QCoreApplication::quit);
        app.exec();
        std::fputs(QGuiApplication::clipboard()->text().toUtf8().constData(), stdout);
        return 0;
    }
    if (command == "window" && argc == 3) {
        QRasterWindow window;
        window.setTitle(QString::fromLocal8Bit(argv[2]));
        window.resize(200, 100);
        window.show();
        return app.exec();
    }
    std::fprintf(
        stderr, "usage: xhelper grab WINDOW FILE | close WINDOW | clipboard | window TITLE\n");
    return 2;
}
