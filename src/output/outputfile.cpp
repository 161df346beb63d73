// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "outputfile.h"

#include "common/bytestext.h"

#include <QByteArrayList>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString systemError(int number)
{
    // A file as large as the process may write ends with EFBIG, once SIGXFSZ no longer ends it.
    if (number == EFBIG)
        return QStringLiteral("the file size limit (ulimit -f) was reached");
    return QString::fromLocal8Bit(std::strerror(number));
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary being written, for the signal handler: its name, and whether it exists.
char g_temporary[PATH_MAX + 1];
volatile std::sig_atomic_t g_temporaryExists = 0;
// Every signal whose default ends the program without a core dump (and SIGQUIT's, which dumps
// one): the temporary goes first.
constexpr int EndingSignals[]
    = { SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF };

void onEndingSignal(int number)
{
    if (g_temporaryExists)
        ::unlink(g_temporary);
    // Blocked while its handler runs, the signal ends the program once it returns.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

// Holds off the ending signals while the temporary is made, named or removed.
class SignalsHeld
{
public:
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int number : EndingSignals)
            sigaddset(&set, number);
        ::sigprocmask(SIG_BLOCK, &set, &m_saved);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &m_saved, nullptr); }

private:
    sigset_t m_saved;
};

constexpr int LinksFollowedAtMost = 40;

// The path with every link along it followed (the kernel's way, to a file that need not exist
// yet); false, with the reason in error, for a link that the kernel's protected links would not
// follow, or too many links.
bool followLinks(const QByteArray& path, QByteArray* followed, QString* error)
{
    QByteArrayList rest = path.split('/');
    QByteArray done = path.startsWith('/') ? QByteArray("/") : QByteArray();
    int links = 0;
    while (!rest.isEmpty()) {
        const QByteArray part = rest.takeFirst();
        if (part.isEmpty() || part == ".")
            continue;
        const QByteArray directory = done.isEmpty() ? QByteArray(".") : done;
        const QByteArray candidate
            = done.isEmpty() ? part : done + (done.endsWith('/') ? "" : "/") + part;
        struct stat status {
        };
        if (part == ".." || ::lstat(candidate.constData(), &status) != 0
            || !S_ISLNK(status.st_mode)) {
            // Whatever is wrong with the rest shows where it is used.
            done = candidate;
            continue;
        }
        struct stat directoryStatus {
        };
        if (::stat(directory.constData(), &directoryStatus) == 0
            && (directoryStatus.st_mode & S_ISVTX) && (directoryStatus.st_mode & S_IWOTH)
            && status.st_uid != ::geteuid() && status.st_uid != directoryStatus.st_uid) {
            *error = QStringLiteral("it is a link that another user made in the shared "
                                    "directory '%1', and it is not followed")
                         .arg(bytesText(directory));
            return false;
        }
        if (++links > LinksFollowedAtMost) {
            *error = systemError(ELOOP);
            return false;
        }
        QByteArray target(status.st_size > 0 ? status.st_size + 1 : PATH_MAX, '\0');
        const ssize_t length = ::readlink(candidate.constData(), target.data(), target.size());
        if (length < 0 || length >= target.size()) {
            *error = systemError(length < 0 ? errno : ENAMETOOLONG);
            return false;
        }
        target.truncate(length);
        rest = target.split('/') + rest;
        if (target.startsWith('/'))
            done = "/";
    }
    *followed = done.isEmpty() ? QByteArray(".") : done;
    return true;
}

// A name beside the file's for the data to go to first, within the directory's limit.
QByteArray temporaryTemplate(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray directory
        = slash < 0 ? QByteArray(".") : target.first(std::max<qsizetype>(slash, 1));
    QByteArray name = slash < 0 ? target : target.sliced(slash + 1);
    long limit = ::pathconf(directory.constData(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    // "." + name + ".XXXXXX"
    if (name.size() + 8 > limit)
        name.truncate(std::max<qsizetype>(limit - 8, 1));
    return directory + (directory.endsWith('/') ? "." : "/.") + name + ".XXXXXX";
}

std::optional<FileIdentity> identityOf(const struct stat& status)
{
    return FileIdentity { status.st_dev, status.st_ino };
}

} // namespace

bool writeAll(int fd, const char* data, qsizetype size)
{
    qsizetype written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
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

void removeTemporaryOnSignals()
{
    struct sigaction action {
    };
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int number : EndingSignals)
        sigaddset(&action.sa_mask, number);
    for (int number : EndingSignals) {
        // A signal that was ignored when the program started stays ignored (nohup).
        struct sigaction old {
        };
        if (::sigaction(number, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        ::sigaction(number, &action, nullptr);
    }
    // Past the file size limit a write fails with EFBIG, which is reported and undoes the output,
    // instead of a signal that ends the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
}

std::optional<FileIdentity> outputIdentity(const std::optional<QByteArray>& path)
{
    struct stat status {
    };
    if (!path)
        return ::fstat(STDOUT_FILENO, &status) == 0 ? identityOf(status) : std::nullopt;
    return ::stat(path->constData(), &status) == 0 ? identityOf(status) : std::nullopt;
}

std::optional<FileIdentity> inputIdentity(const QByteArray& path)
{
    struct stat status {
    };
    if (path.isEmpty())
        return ::fstat(STDIN_FILENO, &status) == 0 ? identityOf(status) : std::nullopt;
    return ::stat(path.constData(), &status) == 0 ? identityOf(status) : std::nullopt;
}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::optional<QByteArray>& path, QString* error)
{
    if (!path) {
        m_fd = STDOUT_FILENO;
        return true;
    }
    struct stat status {
    };
    const bool exists = ::stat(path->constData(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        *error = systemError(EISDIR);
        return false;
    }
    struct stat output {
    };
    if (exists && ::fstat(STDOUT_FILENO, &output) == 0 && output.st_dev == status.st_dev
        && output.st_ino == status.st_ino) {
        m_fd = STDOUT_FILENO;
        return true;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        m_fd = ::open(path->constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0) {
            *error = systemError(errno);
            return false;
        }
        m_ownsDescriptor = true;
        return true;
    }

    if (!followLinks(*path, &m_target, error))
        return false;
    m_mode = exists ? status.st_mode & 07777 : newFileMode();
    m_owner.reset();
    if (exists)
        m_owner = std::pair(status.st_uid, status.st_gid);
    const QByteArray name = temporaryTemplate(m_target);
    if (name.size() > PATH_MAX) {
        *error = systemError(ENAMETOOLONG);
        return false;
    }
    SignalsHeld held;
    std::memcpy(g_temporary, name.constData(), name.size() + 1);
    m_fd = ::mkostemp(g_temporary, O_CLOEXEC);
    if (m_fd < 0) {
        *error = systemError(errno);
        return false;
    }
    m_temporary = g_temporary;
    m_ownsDescriptor = true;
    g_temporaryExists = 1;
    return true;
}

bool OutputFile::fail()
{
    if (m_errno == 0)
        m_errno = errno != 0 ? errno : EIO;
    m_used = 0;
    return false;
}

bool OutputFile::flush()
{
    if (m_errno != 0)
        return false;
    if (m_used > 0 && !writeAll(m_fd, m_buffer.get(), m_used))
        return fail();
    m_used = 0;
    return true;
}

bool OutputFile::writeOn(const char* data, qsizetype size)
{
    if (m_errno != 0 || m_fd < 0 || !flush())
        return false;
    if (size >= BufferSize) {
        if (!writeAll(m_fd, data, size))
            return fail();
        return true;
    }
    std::memcpy(m_buffer.get(), data, size);
    m_used = size;
    return true;
}

namespace
{

// The directory's entries to the disk, so that after a power cut the new name holds the new data
// (the data itself was synced before the rename). A file system that cannot sync a directory
// loses nothing by it.
// Gives the file the owner and group, or failing that (not root) the group alone; failing both it
// stays the user's.
void keepOwner(int fd, uid_t owner, gid_t group)
{
    if (::fchown(fd, owner, group) == 0)
        return;
    if (::fchown(fd, uid_t(-1), group) == 0)
        return;
}

void syncDirectoryOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray directory = slash < 0 ? QByteArray(".")
        : slash == 0                       ? QByteArray("/")
                                           : path.first(slash);
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool OutputFile::commit(QString* error)
{
    bool ok = flush();
    // The replaced file's owner and group, where the process may give them (root, or a group
    // the user is in; else the new file is the user's, as any file the user writes), then its
    // mode, which a change of owner would clear of its set-id bits; then the data to the disk.
    if (ok && !m_temporary.isEmpty() && m_owner)
        keepOwner(m_fd, m_owner->first, m_owner->second);
    if (ok && !m_temporary.isEmpty() && (::fchmod(m_fd, m_mode) != 0 || ::fsync(m_fd) != 0))
        ok = fail();
    if (m_ownsDescriptor) {
        const int fd = m_fd;
        m_fd = -1;
        m_ownsDescriptor = false;
        if (::close(fd) != 0 && ok)
            ok = fail();
    } else {
        m_fd = -1;
    }
    if (ok && !m_temporary.isEmpty()) {
        SignalsHeld held;
        if (::rename(m_temporary.constData(), m_target.constData()) == 0) {
            g_temporaryExists = 0;
            m_temporary.clear();
            syncDirectoryOf(m_target);
        } else {
            ok = fail();
        }
    }
    if (!ok) {
        *error = systemError(m_errno);
        discard();
    }
    return ok;
}

void OutputFile::discard()
{
    if (m_ownsDescriptor)
        ::close(m_fd);
    m_fd = -1;
    m_ownsDescriptor = false;
    m_used = 0;
    if (!m_temporary.isEmpty()) {
        SignalsHeld held;
        ::unlink(m_temporary.constData());
        g_temporaryExists = 0;
        m_temporary.clear();
    }
}

bool replaceFile(const QByteArray& path, const QByteArray& data, QString* error)
{
    OutputFile file;
    if (!file.open(path, error))
        return false;
    file.write(data);
    return file.commit(error);
}

namespace
{

constexpr qsizetype KeptInMemory = 1 << 20;

// An unnamed file for bytes that do not fit in memory.
int unnamedFile()
{
    const char* directory = std::getenv("TMPDIR");
    if (!directory || !*directory)
        directory = "/tmp";
    const int fd = ::open(directory, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR))
        return fd;
    // A file system without unnamed files: a named one, unlinked at once.
    QByteArray name = QByteArray(directory) + "/.hzk16tool.XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.constData());
    return named;
}

} // namespace

SpillBuffer::~SpillBuffer() { clear(); }

bool SpillBuffer::append(const char* data, qsizetype size)
{
    if (m_errno != 0)
        return false;
    if (m_fd < 0 && m_memory.size() + size <= KeptInMemory) {
        m_memory.append(data, size);
        return true;
    }
    if (m_fd < 0 && (m_fd = unnamedFile()) < 0) {
        m_errno = errno;
        return false;
    }
    if (!m_memory.isEmpty()) {
        if (!writeAll(m_fd, m_memory)) {
            m_errno = errno;
            return false;
        }
        m_spilled += m_memory.size();
        m_memory.clear();
    }
    if (!writeAll(m_fd, data, size)) {
        m_errno = errno;
        return false;
    }
    m_spilled += size;
    return true;
}

bool SpillBuffer::moveTo(OutputFile& output)
{
    bool ok = m_errno == 0;
    if (ok && m_fd >= 0) {
        QByteArray block(1 << 16, Qt::Uninitialized);
        for (qint64 at = 0; ok && at < m_spilled;) {
            const ssize_t got = ::pread(m_fd, block.data(), block.size(), at);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                m_errno = got < 0 ? errno : EIO;
                ok = false;
                break;
            }
            ok = output.write(block.constData(), got);
            at += got;
        }
    }
    ok = ok && output.write(m_memory);
    const int kept = m_errno;
    clear();
    m_errno = kept;
    return ok;
}

void SpillBuffer::clear()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_spilled = 0;
    // The memory stays for the next bytes.
    m_memory.truncate(0);
    m_errno = 0;
}

QString SpillBuffer::error() const { return systemError(m_errno); }
