// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "fontimage.h"

#include "common/fontfiles.h"

#include <sys/stat.h>

#include <cerrno>

std::optional<FontImage> FontImage::load(
    const QByteArray& path, QString* error, qsizetype limit, qint64* fileSize)
{
    const int fd = openRegularFile(path);
    if (fd < 0) {
        *error = fontFileError(errno);
        return std::nullopt;
    }
    if (fileSize) {
        struct stat status {
        };
        *fileSize = ::fstat(fd, &status) == 0 ? qint64(status.st_size) : -1;
    }
    std::optional<QByteArray> bytes = readAndClose(fd, limit, error);
    if (!bytes)
        return std::nullopt;
    return FontImage(std::move(*bytes), limit);
}

FontImage::FontImage(QByteArray bytes, qsizetype limit)
    : m_bytes(std::move(bytes))
{
    if (m_bytes.size() > limit)
        m_bytes.truncate(limit);
}

std::optional<QByteArray> FontImage::bytes(qsizetype offset, qsizetype count) const
{
    if (offset < 0 || offset + count > m_bytes.size())
        return std::nullopt;
    return m_bytes.mid(offset, count);
}
