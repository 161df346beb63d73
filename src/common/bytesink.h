// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>

// Where a writer puts its bytes, one part after another (an output file, standard output), so
// that what draws or writes knows nothing of files.
class ByteSink
{
public:
    virtual ~ByteSink() = default;
    // Adds data; false from the first write that failed on.
    virtual bool write(const char* data, qsizetype size) = 0;
    bool write(const QByteArray& data) { return write(data.constData(), data.size()); }
};
