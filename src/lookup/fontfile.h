// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "common/fontfiles.h"
#include "common/types.h"

#include <QFile>
#include <QString>
#include <QStringView>

#include <optional>

class GlyphView;

// The message shown when the font file cannot be opened.
QString fontFileOpenFailureMessage();

// Where the record of a code's glyph starts: ((high - 0xA1) * 94 + (low - 0xA1)) * 32, from the
// four hexadecimal digits of the code. No range check: a byte below 0xA1 gives a negative offset
// or the offset of another record, and the caller decides what to make of that.
StartAddress ComputeStartAddress(QStringView codeText);

// The headerless HZK16 file "hzk16": 32-byte glyph records for the 94 x 94 cells of the GB2312
// table, zone by zone, with no header and no trailer. It is opened for reading only, positioned
// and read one byte at a time, and never written. The file may stop before the last zone; a read
// past its end fails.
class FontFile
{
public:
    // The font file in the directory that holds the running program. The directory is taken
    // from the system as bytes and never decoded, so it may have any name; where it cannot be
    // found, the file cannot be opened (it is never looked for in the working directory).
    FontFile();
    // The font file "hzk16" in the given directory.
    explicit FontFile(const QString& directory);
    // The font file at path, whatever its name.
    struct Path {
        QByteArray bytes;
    };
    explicit FontFile(Path path);
    ~FontFile();

    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // The file's path as the system takes it; empty when the program's directory is unknown.
    QByteArray path() const { return m_path; }
    bool isOpen() const { return m_file.isOpen(); }

    // Opens the file for reading. On failure shows the open-failure message through view and
    // returns false once the user has confirmed it.
    bool OpenFontFile(GlyphView& view);
    // Opens the file for reading once; false, with errno set, where it cannot.
    bool openForReading();
    // Positions the file so that the next byte read is the byte at address. Fails for a
    // negative address; an address at or past the end succeeds, and the next read fails.
    bool SeekGlyph(StartAddress address);
    // The byte at the current position, which then advances by one; nothing at the end of the
    // file or on a read error.
    std::optional<quint8> ReadByte();
    // Closes the file if it is open.
    void CloseFontFile();

private:
    QByteArray m_path;
    QFile m_file;
    // The bytes read ahead at the last positioning: a glyph's record in one read instead of 32.
    QByteArray m_ahead;
    qsizetype m_aheadUsed = 0;
};
