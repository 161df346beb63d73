// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Puts data into the file at path whole or not at all: it is written beside the file under
// another name and then renamed over it, so that a reader, or a failure half-way, never sees half
// of it; a file that was there keeps its permissions, and one that a link names is replaced where
// it lies. A device or a FIFO in the file's place (/dev/stdout, a pipe) is written to as it is.
// False, with the system's reason in error, where the data could not be put there; then the file
// is as it was and nothing else is left behind.
bool replaceFile(const QByteArray& path, const QByteArray& data, QString* error);

// Writes all of data to the descriptor, going on after interruptions and short writes; false,
// with errno set, where it cannot.
bool writeAll(int fd, const QByteArray& data);
