// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The listing of bytes as the window shows it, worked out independently of the program: each
// byte as two uppercase hexadecimal digits inside entryFormat ("%1H", "0x%1"), entries joined
// by commas, a CR LF after every breakAfter-th entry but the 32nd.
inline QString expectedListing(const QByteArray& bytes, const QString& entryFormat, int breakAfter)
{
    QString text;
    for (int i = 1; i <= bytes.size(); ++i) {
        const QString digits
            = QStringLiteral("%1").arg(static_cast<quint8>(bytes[i - 1]), 2, 16, QLatin1Char('0'));
        text += entryFormat.arg(digits.toUpper());
        if (i != 32)
            text += QLatin1Char(',');
        if (i % breakAfter == 0 && i != 32)
            text += QStringLiteral("\r\n");
    }
    return text;
}

// The 32 bytes of the record at address in the font file "hzk16" of directory; fewer where the
// file ends before.
inline QByteArray fontRecord(const QString& directory, int address)
{
    QFile file(directory + QStringLiteral("/hzk16"));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(address))
        return {};
    return file.read(32);
}
