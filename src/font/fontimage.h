// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "common/types.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A whole font file in memory, for reading many records at once: at most the 94 x 94 records of
// an HZK16 table, or the 256 of a half-width file (anything the file holds beyond them is never
// read). An HZK16 file may stop before the last zone.
// The 94 x 94 records of a whole HZK16 table, in bytes.
constexpr qsizetype FontTableBytes = 94 * 94 * GlyphBytes;
// The 256 records of 16 bytes of a half-width font file.
constexpr qsizetype AsciiTableBytes = 256 * 16;

class FontImage
{
public:
    // The bytes of the file at path, at most limit of them, or nothing with the system's reason
    // in error (a FIFO or a device is not read: a font file is a regular file); the whole file's
    // size in fileSize, where asked for.
    static std::optional<FontImage> load(const QByteArray& path, QString* error,
        qsizetype limit = FontTableBytes, qint64* fileSize = nullptr);
    // A font file of these bytes (at most limit of them).
    explicit FontImage(QByteArray bytes, qsizetype limit = FontTableBytes);

    qsizetype size() const { return m_bytes.size(); }
    // The count bytes from offset on, or nothing where the file does not hold them all.
    std::optional<QByteArray> bytes(qsizetype offset, qsizetype count) const;

private:
    QByteArray m_bytes;
};

// Whether the code is one of the 94 x 94 cells of the table: both bytes 0xA1 or above (and, as a
// code, below 0xFF).
constexpr bool isTableCode(InternalCode code)
{
    return (code >> 8) >= 0xA1 && (code >> 8) <= 0xFE && (code & 0xFF) >= 0xA1
        && (code & 0xFF) <= 0xFE;
}

// The first byte of each code of the table, and the number of cells in a zone.
constexpr int FirstTableByte = 0xA1;
constexpr int ZoneCells = 94;

// The offset of a code's record in a file of records of that many bytes, from zone 1:
// ((high - 0xA1) * 94 + (low - 0xA1)) * recordBytes. No range check: a byte below 0xA1 gives a
// negative offset, or that of another record.
constexpr qint64 recordOffset(InternalCode code, qsizetype recordBytes = GlyphBytes)
{
    return ((qint64(code >> 8) - FirstTableByte) * ZoneCells
               + (qint64(code & 0xFF) - FirstTableByte))
        * recordBytes;
}
