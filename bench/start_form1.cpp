// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Start-up probe: the real window, its font file opened, until it has been painted whole.

#include "startprobe.h"
#include "window/form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Form1 form(QStringLiteral(FONT_DIR));
    if (!form.fontFileOpened())
        return 1;
    StartProbe probe(&form);
    form.show();
    return app.exec();
}
