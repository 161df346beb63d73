// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Writes hzk16tool's manual page: its template, whose prose is written by hand, with the
// synopsis and the options made from the tool's tables of commands, options, formats and
// displays, so that a name stands in one place. Usage: makemanpage TEMPLATE OUTPUT

#include "tool/tables.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: makemanpage TEMPLATE OUTPUT\n");
        return 2;
    }
    QFile in(QFile::decodeName(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "makemanpage: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray page = manualPage(in.readAll());
    QFile out(QFile::decodeName(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(page) != page.size() || !out.flush()) {
        std::fprintf(stderr, "makemanpage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
