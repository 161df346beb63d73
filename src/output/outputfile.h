// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "common/bytesink.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <sys/types.h>

// An output written as it is made, that replaces a file whole or not at all: it is written beside
// the file under another name and renamed over it once complete, so that a reader, a failure
// half-way or a signal never leaves half of it; a file that was there keeps its permissions, and
// one that a link names (existing or not) is replaced, or made, where the link points. A link
// that another user made in a sticky directory that anyone may write to (/tmp) is not followed,
// as the kernel's protected links are not. A device or a FIFO in the file's place is written to as
// it is, and so is a file that standard output already is (-o /dev/stdout >> log appends to log).
class OutputFile final : public ByteSink
{
public:
    OutputFile() = default;
    // Gives up an output that was not committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens standard output (no path) or the output at path; false, with the reason in error.
    bool open(const std::optional<QByteArray>& path, QString* error);
    // Adds data; false from the first write that failed on (its reason then comes from commit()).
    bool write(const char* data, qsizetype size) override
    {
        if (m_errno == 0 && m_used + size <= BufferSize) {
            std::memcpy(m_buffer.get() + m_used, data, size);
            m_used += size;
            return true;
        }
        return writeOn(data, size);
    }
    using ByteSink::write;
    // Puts the whole output in its place; false, with the reason in error, where it could not be
    // (the file is then as it was, and nothing is left beside it).
    bool commit(QString* error);
    // Leaves a replaced file as it was, and removes what was written beside it.
    void discard();

private:
    static constexpr qsizetype BufferSize = 1 << 16;
    bool writeOn(const char* data, qsizetype size);
    bool flush();
    bool fail();

    int m_fd = -1;
    bool m_ownsDescriptor = false;
    // Where the data goes first, and the file it replaces.
    QByteArray m_temporary;
    QByteArray m_target;
    mode_t m_mode = 0;
    // The owner and group of the file replaced, kept where the process may.
    std::optional<std::pair<uid_t, gid_t>> m_owner;
    std::unique_ptr<char[]> m_buffer = std::make_unique<char[]>(BufferSize);
    qsizetype m_used = 0;
    int m_errno = 0;
};

// Bytes kept for a while, of any number: in memory up to a limit, in a file of their own beyond it
// (an unnamed one in $TMPDIR or /tmp, which goes with the program whatever becomes of it).
class SpillBuffer
{
public:
    SpillBuffer() = default;
    ~SpillBuffer();
    SpillBuffer(const SpillBuffer&) = delete;
    SpillBuffer& operator=(const SpillBuffer&) = delete;

    // False from the first that could not be kept on, with the reason in error().
    bool append(const char* data, qsizetype size);
    bool append(const QByteArray& data) { return append(data.constData(), data.size()); }
    // Writes what is kept to the output, and keeps nothing after; false where it could not be read
    // back (the reason in error()), or the output failed.
    bool moveTo(OutputFile& output);
    void clear();
    bool isEmpty() const { return m_memory.isEmpty() && m_spilled == 0; }
    QString error() const;

private:
    QByteArray m_memory;
    int m_fd = -1;
    qint64 m_spilled = 0;
    int m_errno = 0;
};

// The whole of data as the output at path; false, with the reason in error.
bool replaceFile(const QByteArray& path, const QByteArray& data, QString* error);

// Writes all of data to the descriptor, going on after interruptions and short writes; false,
// with errno set, where it cannot.
bool writeAll(int fd, const char* data, qsizetype size);
inline bool writeAll(int fd, const QByteArray& data)
{
    return writeAll(fd, data.constData(), data.size());
}

// From now on SIGINT, SIGTERM and SIGHUP remove an output's temporary, if one is being written,
// and then end the program by the signal as they would have. Call first in main.
void removeTemporaryOnSignals();

// The file that the output at path would be, or standard output for no path: its device and inode,
// or nothing where there is none yet.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> outputIdentity(const std::optional<QByteArray>& path);
// The file that a path names (an empty path: standard input), where it exists.
std::optional<FileIdentity> inputIdentity(const QByteArray& path);
