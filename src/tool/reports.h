// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Reporting as GCC and git report: messages on standard error, a wrong command line with its
// usage, the selection's diagnostics at their places.

#include "glyphoptions.h"
#include "tables.h"

#include "common/bytestext.h"
#include "scan/sourcescanner.h"
#include "select/glyphselection.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <string_view>
#include <vector>

void print(FILE* stream, const QByteArray& text);
// While one lives, the messages its thread would write to standard error are kept in its text
// instead (so that work done on several threads tells them in its own order).
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;
    QByteArray text;

private:
    QByteArray* m_previous;
};
// While one lives, its thread's messages to standard error that no capture keeps are written a
// run at a time, in their order, instead of a write each: for a command that may tell hundreds
// of thousands of them. What it holds is written by flushMessages() and as it ends.
class MessageBuffer
{
public:
    MessageBuffer();
    ~MessageBuffer();
    MessageBuffer(const MessageBuffer&) = delete;
    MessageBuffer& operator=(const MessageBuffer&) = delete;

private:
    QByteArray m_text;
    QByteArray* m_previous;
};
// Writes the messages a buffer of this thread holds, if any: once an input's block is read, so
// that messages come as the input does.
void flushMessages();
// "hzk16tool: error: MESSAGE" on standard error.
void error(const QString& message);
void warning(const QString& message);
// A place in an input: "FILE:LINE:COLUMN: error: MESSAGE".
void report(const QByteArray& name, SourcePosition position, bool isError, const QString& message);
// The same of a message in UTF-8: for a command that may report a string of every line.
void report(
    const QByteArray& name, SourcePosition position, bool isError, std::string_view message);
// The same, "FILE:LINE:COLUMN: note: MESSAGE": what is worth knowing, neither warning nor error.
void note(const QByteArray& name, SourcePosition position, const QString& message);
// A wrong command line: what is wrong, the command's usage line (hzk16tool's, without one) and
// where to read more; gives 2.
int usageError(const QString& message, const CommandEntry* command = nullptr);
QString systemError(int number);

// Reports what the glyph selection had to say, at its places in the inputs.
void reportDiagnostics(const GlyphOptions& options, const std::vector<Diagnostic>& diagnostics);
