// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QList>
#include <QtGlobal>

// The codes of the 7445 characters of the GB2312 table: 682 symbols in zones 1 to 9, 3755
// characters of level 1 in zones 16 to 55 and 3008 of level 2 in zones 56 to 87.
inline QList<quint16> gb2312Codes()
{
    struct Run {
        int zone;
        int first;
        int last;
    };
    static constexpr Run runs[] = {
        { 1, 1, 94 },
        { 2, 17, 66 },
        { 2, 69, 78 },
        { 2, 81, 92 },
        { 3, 1, 94 },
        { 4, 1, 83 },
        { 5, 1, 86 },
        { 6, 1, 24 },
        { 6, 33, 56 },
        { 7, 1, 33 },
        { 7, 49, 81 },
        { 8, 1, 26 },
        { 8, 37, 73 },
        { 9, 4, 79 },
    };
    QList<quint16> codes;
    const auto add = [&codes](int zone, int first, int last) {
        for (int position = first; position <= last; ++position)
            codes << static_cast<quint16>((0xA0 + zone) << 8 | (0xA0 + position));
    };
    for (const Run& run : runs)
        add(run.zone, run.first, run.last);
    for (int zone = 16; zone <= 87; ++zone)
        add(zone, 1, zone == 55 ? 89 : 94);
    return codes;
}
