// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Writes hzk16tool's bash completion, made from the same tables of commands, options and formats
// as its parser, its help and its manual page: a function that offers the commands after the
// program's name, each command's options after a dash, the words an option's value is one of
// (the formats, the displays, the scans), and file names for the options that take a file and
// for the inputs.

#include "tool/tables.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makecompletion OUTPUT\n");
        return 2;
    }
    const QByteArray script = bashCompletion();
    QFile out(QFile::decodeName(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(script) != script.size() || !out.flush()) {
        std::fprintf(stderr, "makecompletion: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
