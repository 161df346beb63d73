// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The floor that hzk16tool's start is measured against: a program on Qt Core alone that, like
// hzk16tool's --help, turns a text into UTF-8 and writes it out, and ends.

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    const QByteArray text = QString::fromUtf8(argc > 1 ? argv[1] : "").toUtf8() + '\n';
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    return 0;
}
