// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "common/types.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A whole HZK16 font file in memory, for reading many records at once: at most the 94 x 94
// records of the table (anything the file holds beyond them is never read). The file may stop
// before the last zone.
class FontImage
{
public:
    // The bytes of the file at path, or nothing with the system's reason in error (a FIFO or a
    // device is not read: a font file is a regular file).
    static std::optional<FontImage> load(const QByteArray& path, QString* error);
    // A font file of these bytes.
    explicit FontImage(QByteArray bytes);

    qsizetype size() const { return m_bytes.size(); }
    // The record of a GB2312 code (both bytes 0xA1 to 0xFE), or nothing for another code or a
    // record that the file does not hold whole.
    std::optional<GlyphPattern> record(InternalCode code) const;

private:
    QByteArray m_bytes;
};

// The 94 x 94 records of a whole HZK16 table, in bytes.
constexpr qsizetype FontTableBytes = 94 * 94 * GlyphBytes;

// Whether the code is one of the 94 x 94 cells of the table: both bytes 0xA1 or above (and, as a
// code, below 0xFF).
constexpr bool isTableCode(InternalCode code)
{
    return (code >> 8) >= 0xA1 && (code >> 8) <= 0xFE && (code & 0xFF) >= 0xA1
        && (code & 0xFF) <= 0xFE;
}

// The offset of a table code's record: ((high - 0xA1) * 94 + (low - 0xA1)) * 32.
constexpr qsizetype recordOffset(InternalCode code)
{
    return (((code >> 8) - 0xA1) * 94 + ((code & 0xFF) - 0xA1)) * GlyphBytes;
}
