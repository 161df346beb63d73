// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "fontfile.h"

#include "common/fontfiles.h"
#include "common/glyphview.h"
#include "font/fontimage.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString fontFileOpenFailureMessage()
{
    return QStringLiteral("不能打开“HZK16”，请确定它和本程序在同一路径下");
}

StartAddress ComputeStartAddress(QStringView codeText)
{
    const int high = codeText.first(2).toInt(nullptr, 16);
    const int low = codeText.sliced(2, 2).toInt(nullptr, 16);
    return StartAddress(recordOffset(InternalCode(high << 8 | low)));
}

FontFile::FontFile()
    : m_path(fontFileBesideProgram())
{
}

FontFile::FontFile(Path path)
    : m_path(std::move(path.bytes))
{
}

FontFile::FontFile(const QString& directory)
    : m_path(fontFileIn(QFile::encodeName(directory)))
{
}

FontFile::~FontFile() { CloseFontFile(); }

bool FontFile::OpenFontFile(GlyphView& view)
{
    // A first open only checks that the file is there and readable; the second one is kept.
    bool opened = false;
    if (const int probe = openRegularFile(m_path); probe >= 0) {
        ::close(probe);
        opened = openForReading();
    }
    if (!opened)
        view.ShowMessage(fontFileOpenFailureMessage());
    return opened;
}

bool FontFile::openForReading()
{
    const int fd = openRegularFile(m_path);
    if (fd < 0)
        return false;
    // Reads go straight to the file, so a look-up sees what the file holds now even when another
    // program has changed it since the last one.
    if (m_file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    errno = EIO;
    return false;
}

bool FontFile::SeekGlyph(StartAddress address)
{
    m_ahead.clear();
    m_aheadUsed = 0;
    if (address < 0 || !m_file.isOpen() || !m_file.seek(address))
        return false;
    // Fewer bytes than a record, or none, where the file ends; reading on finds the end again.
    m_ahead = m_file.read(GlyphBytes);
    return true;
}

std::optional<quint8> FontFile::ReadByte()
{
    if (m_aheadUsed < m_ahead.size())
        return static_cast<quint8>(m_ahead[m_aheadUsed++]);
    char byte = 0;
    if (!m_file.getChar(&byte))
        return std::nullopt;
    return static_cast<quint8>(byte);
}

void FontFile::CloseFontFile()
{
    if (m_file.isOpen())
        m_file.close();
    m_ahead.clear();
    m_aheadUsed = 0;
}
