// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "types.h"

QString hexByteText(quint8 byte)
{
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

QString codeText(InternalCode code) { return QString::number(code, 16).toUpper(); }

QString addressCaption(StartAddress address)
{
    return QString::number(static_cast<quint32>(address), 16).toUpper() + QLatin1Char('H');
}
