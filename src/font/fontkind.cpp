// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "fontkind.h"

#include "common/fontfiles.h"

#include <unistd.h>

FontKind fontKindOf(QByteArrayView head)
{
    if (head.startsWith("\x1F\x8B"))
        return FontKind::Gzip;
    if (head.startsWith(QByteArrayView("\x01"
                                       "fcp",
            4)))
        return FontKind::Pcf;
    if (head.startsWith("STARTFONT"))
        return FontKind::Bdf;
    if (head.startsWith(QByteArrayView("\x00\x01\x00\x00", 4)) || head.startsWith("true"))
        return FontKind::TrueType;
    if (head.startsWith("OTTO"))
        return FontKind::OpenType;
    if (head.startsWith("ttcf"))
        return FontKind::Collection;
    return FontKind::Records;
}

bool isFaceFile(const QByteArray& path)
{
    const int fd = openRegularFile(path);
    if (fd < 0)
        return false;
    QString unused;
    const std::optional<QByteArray> head = readAndClose(fd, 16, &unused);
    return head && fontKindOf(*head) != FontKind::Records;
}
