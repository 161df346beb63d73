// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "common/standarddescriptors.h"
#include "window/form1.h"
#include "window/terminationsignals.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    openStandardDescriptors();
    catchTerminationSignals();
    QApplication app(argc, argv);
    watchTerminationSignals();
    // Ties the window to its desktop entry: the Wayland app_id, so that docks show its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.hzk16view.hzk16view"));
    Form1 form;
    if (!form.fontFileOpened())
        return 1;
    closeOnTerminationSignals(&form);
    form.show();
    return app.exec();
}
