// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "outputfile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool writeAll(int fd, const QByteArray& data)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        written += n;
    }
    return true;
}

bool replaceFile(const QByteArray& path, const QByteArray& data, QString* error)
{
    struct stat status {
    };
    const bool exists = ::stat(path.constData(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        *error = QString::fromLocal8Bit(std::strerror(EISDIR));
        return false;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        const bool ok = fd >= 0 && writeAll(fd, data);
        if (!ok)
            *error = systemError();
        if (fd >= 0 && ::close(fd) != 0 && ok) {
            *error = systemError();
            return false;
        }
        return ok;
    }

    QByteArray target = path;
    if (exists) {
        char resolved[PATH_MAX];
        if (::realpath(path.constData(), resolved))
            target = resolved;
    }
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray directory
        = slash < 0 ? QByteArray(".") : target.first(std::max<qsizetype>(slash, 1));
    const QByteArray name = slash < 0 ? target : target.sliced(slash + 1);
    QByteArray temporary = directory + (directory.endsWith('/') ? "." : "/.") + name + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = systemError();
        return false;
    }
    const mode_t mode = exists ? status.st_mode & 07777 : newFileMode();
    const bool ok = writeAll(fd, data) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (!ok)
        *error = systemError();
    const bool closed = ::close(fd) == 0;
    if (ok && !closed)
        *error = systemError();
    if (!ok || !closed || ::rename(temporary.constData(), target.constData()) != 0) {
        if (ok && closed)
            *error = systemError();
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}
