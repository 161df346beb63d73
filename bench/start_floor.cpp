// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Start-up probe, the floor: a bare window of the real window's size with one bold Chinese
// label in the same face as the captions, until it has been painted whole. No window that shows
// Chinese text starts faster.

#include "startprobe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(473, 368);
    QLabel label(QStringLiteral("请输入一个汉字："), &window);
    label.setFont(QFont(QStringLiteral("Unifont"), 12, QFont::Bold));
    label.move(32, 24);
    StartProbe probe(&window);
    window.show();
    return app.exec();
}
