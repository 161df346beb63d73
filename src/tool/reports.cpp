// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "reports.h"

#include "common/bytestext.h"

#include <cstring>
#include <string>

namespace
{

constexpr char Program[] = "hzk16tool";

// Where this thread's messages go instead of standard error, if anywhere.
thread_local QByteArray* t_captured = nullptr;
// Where they wait to be written, if anywhere.
thread_local QByteArray* t_buffered = nullptr;

// The most a buffer holds before it is written.
constexpr qsizetype Buffered = 1 << 16;

} // namespace

MessageBuffer::MessageBuffer()
    : m_previous(t_buffered)
{
    t_buffered = &m_text;
}

MessageBuffer::~MessageBuffer()
{
    flushMessages();
    t_buffered = m_previous;
}

void flushMessages()
{
    if (!t_buffered || t_buffered->isEmpty())
        return;
    std::fwrite(t_buffered->constData(), 1, std::size_t(t_buffered->size()), stderr);
    t_buffered->resize(0);
}

MessageCapture::MessageCapture()
    : m_previous(t_captured)
{
    t_captured = &text;
}

MessageCapture::~MessageCapture() { t_captured = m_previous; }

void print(FILE* stream, const QByteArray& text)
{
    if (t_captured && stream == stderr) {
        t_captured->append(text);
        return;
    }
    if (t_buffered && stream == stderr) {
        t_buffered->append(text);
        if (t_buffered->size() >= Buffered)
            flushMessages();
        return;
    }
    std::fwrite(text.constData(), 1, text.size(), stream);
}

void error(const QString& message)
{
    print(stderr, QByteArray(Program) + ": error: " + textBytes(message) + '\n');
}

void warning(const QString& message)
{
    print(stderr, QByteArray(Program) + ": warning: " + textBytes(message) + '\n');
}

namespace
{

// "FILE:LINE:COLUMN: KIND: MESSAGE", built in room kept for the next.
void tellAt(
    const QByteArray& name, SourcePosition position, const char* kind, std::string_view message)
{
    thread_local std::string line;
    line.assign(name.constData(), std::size_t(name.size()));
    line += ':';
    appendDecimal(line, position.line);
    line += ':';
    appendDecimal(line, position.column);
    line += ": ";
    line += kind;
    line += ": ";
    line += message;
    line += '\n';
    print(stderr, QByteArray::fromRawData(line.data(), qsizetype(line.size())));
}

std::string_view viewOf(const QByteArray& bytes)
{
    return { bytes.constData(), std::size_t(bytes.size()) };
}

} // namespace

void report(const QByteArray& name, SourcePosition position, bool isError, const QString& message)
{
    report(name, position, isError, viewOf(textBytes(message)));
}

void report(const QByteArray& name, SourcePosition position, bool isError, std::string_view message)
{
    tellAt(name, position, isError ? "error" : "warning", message);
}

void note(const QByteArray& name, SourcePosition position, const QString& message)
{
    tellAt(name, position, "note", viewOf(textBytes(message)));
}

int usageError(const QString& message, const CommandEntry* command)
{
    print(stderr, QByteArray(Program) + ": " + textBytes(message) + '\n' + usageLine(command));
    print(stderr,
        QByteArray("Try 'hzk16tool ") + (command ? QByteArray(command->name) + ' ' : QByteArray())
            + "--help'.\n");
    return 2;
}

QString systemError(int number) { return QString::fromLocal8Bit(std::strerror(number)); }

void reportDiagnostics(const GlyphOptions& options, const std::vector<Diagnostic>& diagnostics)
{
    for (const Diagnostic& d : diagnostics) {
        const Input& input = options.inputs[d.source];
        const bool isError = d.severity == Diagnostic::Severity::Error;
        // A range has no places: the character names its code point.
        if (input.isRange) {
            print(stderr,
                input.name + (isError ? ": error: " : ": warning: ") + textBytes(d.message) + '\n');
        } else {
            report(input.name, d.position, isError, d.message);
        }
    }
}
