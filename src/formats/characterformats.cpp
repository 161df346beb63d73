// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The characters alone, for the converters that take a list of them.

#include "formats.h"

#include <QByteArrayList>
#include <QString>

QByteArray writeTextFormat(const std::vector<char32_t>& characters)
{
    return QString::fromUcs4(characters.data(), qsizetype(characters.size())).toUtf8() + '\n';
}

QByteArray writeRangesFormat(const std::vector<char32_t>& characters)
{
    const auto hex = [](char32_t c) { return "0x" + QByteArray::number(uint(c), 16).toUpper(); };
    QByteArrayList items;
    for (std::size_t i = 0; i < characters.size();) {
        std::size_t run = 1;
        while (i + run < characters.size() && characters[i + run] == characters[i] + run)
            ++run;
        if (run >= 3) {
            items << hex(characters[i]) + '-' + hex(characters[i + run - 1]);
            i += run;
        } else {
            items << hex(characters[i]);
            ++i;
        }
    }
    return items.join(',') + '\n';
}
