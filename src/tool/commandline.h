// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// What the commands of hzk16tool share: reading the command line, the options that choose the
// glyphs and their layout, reading the inputs, and reporting, the way GCC and git report.

#include "tables.h"

#include "common/bytestext.h"
#include "font/fontimage.h"
#include "font/fontsource.h"
#include "layout/layout.h"
#include "output/outputfile.h"
#include "scan/sourcescanner.h"
#include "select/glyphselection.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

void print(FILE* stream, const QByteArray& text);
// "hzk16tool: error: MESSAGE" on standard error.
void error(const QString& message);
void warning(const QString& message);
// A place in an input: "FILE:LINE:COLUMN: error: MESSAGE".
void report(const QByteArray& name, SourcePosition position, bool isError, const QString& message);
// A wrong command line: what is wrong, the command's usage line (hzk16tool's, without one) and
// where to read more; gives 2.
int usageError(const QString& message, const CommandSpec* command = nullptr);
QString systemError(int number);
// A path as messages quote it, with its own bytes.
QString quoted(const QByteArray& path);
bool writeStandardOutput(const QByteArray& data);
// Opens the output (the file, or standard output without one) and puts what was written to it in
// its place, each false after reporting why it could not.
bool openOutput(OutputFile& out, const std::optional<QByteArray>& file);
bool commitOutput(OutputFile& out, const std::optional<QByteArray>& file);
// Puts data into the file (whole or not at all), or on standard output without one.
bool writeOutput(const std::optional<QByteArray>& file, const QByteArray& data);
// Flushes and closes standard output at the end of the run; false after reporting a failure.
bool closeStandardOutput();

// A command's arguments, one at a time.
class Arguments
{
public:
    Arguments(int argc, char** argv, int first);

    bool atEnd() const { return m_next >= m_items.size(); }

    // An option (its name, and its value when it takes one) or an operand.
    struct Item {
        QByteArray name;
        QByteArray value;
        bool isOption = false;
        bool missingValue = false;
        // A value given (--ascii=no, -hx) to an option that takes none.
        bool unwantedValue = false;
    };
    // The next argument; the options named in withValue take one.
    Item next(const QByteArrayList& withValue);

private:
    QByteArrayList m_items;
    qsizetype m_next = 0;
    bool m_operandsOnly = false;
};

// An argument as a command's table reads it: an option (and its value, if it takes one) or an
// operand (its value alone).
struct ReadArgument {
    std::optional<OptionId> option;
    QString name;
    QByteArray value;
};

// Reads a command's arguments by its table, handing each option and operand to take, which
// gives false, with what is wrong, for a wrong one. --help prints the command's help; an option
// the command lacks, a missing value and a value given to a flag are usage errors. The status to
// end with, where the command ends here.
std::optional<int> readArguments(Arguments& arguments, const CommandSpec& command,
    const std::function<bool(const ReadArgument&, QString*)>& take);

// An input: a file, standard input or a text given with -t.
struct Input {
    // As messages name it.
    QByteArray name;
    // A file's path; empty for standard input and for a text.
    QByteArray path;
    QByteArray text;
    bool isText = false;

    // Whether it is a C or C++ file, whose literals alone hold its text.
    bool isCSource() const
    {
        return !isText && !path.isEmpty() && isCSourceName(QString::fromUtf8(path));
    }
};

// The options that the commands taking inputs and glyphs share.
struct GlyphOptions {
    std::vector<Input> inputs;
    bool allText = false;
    SourceEncoding encoding = SourceEncoding::Utf8;
    std::optional<QByteArray> output;
    std::optional<QByteArray> font;
    std::optional<QByteArray> asciiFont;
    bool ascii = false;
    // The layout options as given, and the controller named.
    std::optional<Scan> scan;
    bool reverseBits = false;
    bool invert = false;
    std::optional<Display> display;
    bool listDisplays = false;
    MissingGlyphs missing = MissingGlyphs::Error;

    // The layout of the bytes: the display's, where one is named, with the options given besides
    // changing it (wherever they stand).
    Layout layout() const;
    // Whether any option of the layout was given.
    bool layoutGiven() const { return scan || reverseBits || invert || display; }

    // Takes the argument if it is an operand (an input) or one of these options: true, or false
    // with what is wrong; nothing when it is none of them.
    std::optional<bool> take(const ReadArgument& argument, QString* wrong);

private:
    bool takeEncoding(const QByteArray& value, QString* wrong);
    bool takeScan(const QByteArray& value, QString* wrong);
    bool takeDisplay(const QByteArray& value, QString* wrong);
    bool takeMissing(const QByteArray& value, QString* wrong);
};

// Whether the output (the file, or standard output without one) is none of the inputs and none of
// the font files: false after reporting which it is, since writing it would lose that file.
bool outputIsNoInput(const std::optional<QByteArray>& output, const std::vector<Input>& inputs,
    const QByteArrayList& fonts);

// Reports what the glyph selection had to say, at its places in the inputs.
void reportDiagnostics(const GlyphOptions& options, const std::vector<Diagnostic>& diagnostics);

// The list that --display list prints.
QByteArray displayList();

// The font file that --font names, or hzk16 beside the program; the same for the half-width file
// asc16 (its path in path). Nothing, after the error is reported.
std::unique_ptr<FontSource> loadFont(const std::optional<QByteArray>& given);
std::unique_ptr<FontSource> loadAsciiFont(const std::optional<QByteArray>& given, QByteArray* path);
QByteArray fontPath(const std::optional<QByteArray>& given);

// Scans each input, in order, into uses (and literals, where given); false after reporting why
// one could not be read or decoded (the others are scanned all the same).
bool scanInputs(const GlyphOptions& options, CharacterUses& uses, LiteralSink* literals = nullptr,
    const std::function<void(int)>& startingInput = {});
