// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "fontimage.h"

#include "fontfile.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

std::optional<FontImage> FontImage::load(const QByteArray& path, QString* error, qsizetype limit)
{
    const int fd = openRegularFile(path);
    if (fd < 0) {
        *error = fontFileError(errno);
        return std::nullopt;
    }
    QByteArray bytes(limit, Qt::Uninitialized);
    qsizetype size = 0;
    while (size < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = fontFileError(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        size += got;
    }
    ::close(fd);
    bytes.truncate(size);
    return FontImage(std::move(bytes), limit);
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
