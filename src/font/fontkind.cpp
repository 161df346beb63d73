// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "fontkind.h"

#include "common/fontfiles.h"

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

QString fontKindName(FontKind kind)
{
    switch (kind) {
    case FontKind::Gzip:
        return QStringLiteral("a gzipped file");
    case FontKind::Pcf:
        return QStringLiteral("a PCF font");
    case FontKind::Bdf:
        return QStringLiteral("a BDF font");
    case FontKind::TrueType:
        return QStringLiteral("a TrueType font");
    case FontKind::OpenType:
        return QStringLiteral("an OpenType font");
    case FontKind::Collection:
        return QStringLiteral("a collection of faces");
    case FontKind::Records:
        break;
    }
    return QStringLiteral("a file of records");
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
