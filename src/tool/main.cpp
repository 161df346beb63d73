// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// hzk16tool: the glyphs of an HZK16 font file for firmware, on the command line. This file only
// reads the command line and reports; the work is the library's: the characters are found by
// SourceScanner, gathered by CharacterUses, given their glyphs by selectGlyphs() and written by
// one function a format, and show runs the window's own look-up.

#include "common/codepage936.h"
#include "font/fontfile.h"
#include "font/fontimage.h"
#include "tool/formats/formats.h"
#include "tool/formats/glyphset.h"
#include "tool/formats/outputfile.h"
#include "tool/formats/showtext.h"
#include "tool/formats/sourcescanner.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr char Program[] = "hzk16tool";

constexpr char MainUsage[] = "usage: hzk16tool [--help] [--version] <command> [<args>]\n";

constexpr char MainHelp[]
    = "\n"
      "The glyphs of an HZK16 font file, for firmware.\n"
      "\n"
      "Commands:\n"
      "   show      what hzk16view shows for each character of a text\n"
      "   subset    the glyphs of the characters that a firmware's sources use, as C,\n"
      "             binary, HZK16 or 8051 assembler\n"
      "\n"
      "'hzk16tool <command> --help' tells of a command's options.\n";

constexpr char ShowUsage[] = "usage: hzk16tool show [--font <file>] <text>...\n";

constexpr char ShowHelp[]
    = "\n"
      "For each character of each text, what hzk16view shows once it is looked up: the\n"
      "code, the start address, the assembler and the C listing, and the window's message\n"
      "where it gives one. The status is 1 where any character gets a message.\n"
      "\n"
      "    --font <file>         the HZK16 font file (default: hzk16 beside this program)\n";

constexpr char SubsetUsage[] = "usage: hzk16tool subset [<options>] [-t <text>]... [<file>...]\n";

constexpr char SubsetHelp[]
    = "\n"
      "Writes the glyphs of the characters beyond ASCII that the inputs use, each once, in\n"
      "the order of their GB2312 codes. From C and C++ files (.c .h .cc .cpp .hpp .ino)\n"
      "it takes the characters of string and character literals, not those of comments;\n"
      "from any other file, from -t and from - (standard input), every character.\n"
      "\n"
      "    -t, --text <text>     take the characters of this text (UTF-8)\n"
      "    --all-text            take every character of C and C++ files too\n"
      "    --encoding <name>     the files' encoding: utf-8 (default) or gbk\n"
      "    -f, --format <name>   c (default), bin, hzk16 or asm\n"
      "    -o, --output <file>   write there, replacing it only once the whole run has\n"
      "                          succeeded (bin and hzk16 need it; the default is standard\n"
      "                          output)\n"
      "    --font <file>         the HZK16 font file (default: hzk16 beside this program)\n"
      "    --name <prefix>       the prefix of the names of c and asm (default: hzk16)\n"
      "    --storage <word>      where c puts its tables: code (Keil C51), __code (SDCC),\n"
      "                          PROGMEM (AVR); by default, const data only\n"
      "    --missing <action>    a character without a glyph is an error (error, the\n"
      "                          default) or a warning and left out (skip)\n"
      "\n"
      "The status is 0 where the output was written, 1 after an error in the inputs, the\n"
      "font file or the output, and 2 after a wrong command line.\n";

void print(FILE* stream, const QByteArray& text)
{
    std::fwrite(text.constData(), 1, text.size(), stream);
}

void error(const QString& message)
{
    print(stderr, QByteArray(Program) + ": error: " + message.toUtf8() + '\n');
}

// A wrong command line: what is wrong, the command's usage line, and status 2.
int usageError(const QString& message, const char* usage, const char* command)
{
    print(stderr, QByteArray(Program) + ": " + message.toUtf8() + '\n' + usage);
    print(stderr,
        QByteArray("Try 'hzk16tool ") + (command ? QByteArray(command) + ' ' : QByteArray())
            + "--help'.\n");
    return 2;
}

QString systemError(int number) { return QString::fromLocal8Bit(std::strerror(number)); }

QString quoted(const QByteArray& path) { return u'\'' + QString::fromUtf8(path) + u'\''; }

// The options of one command, as the command line gives them.
class Arguments
{
public:
    Arguments(int argc, char** argv, int first)
    {
        for (int i = first; i < argc; ++i)
            m_items << QByteArray(argv[i]);
    }

    bool atEnd() const { return m_next >= m_items.size(); }

    // The next argument: an option (its name, and its value when it takes one) or an operand.
    struct Item {
        QByteArray name;
        QByteArray value;
        bool isOption = false;
        bool missingValue = false;
    };
    Item next(const QByteArrayList& withValue)
    {
        const QByteArray item = m_items[m_next++];
        if (m_operandsOnly || item == "-" || !item.startsWith('-'))
            return Item { {}, item, false, false };
        if (item == "--") {
            m_operandsOnly = true;
            return atEnd() ? Item { {}, {}, false, false } : next(withValue);
        }
        Item option { item, {}, true, false };
        if (item.startsWith("--")) {
            if (const qsizetype equals = item.indexOf('='); equals > 0) {
                option.name = item.first(equals);
                option.value = item.sliced(equals + 1);
                return option;
            }
        } else if (item.size() > 2) {
            // -tTEXT
            option.name = item.first(2);
            option.value = item.sliced(2);
            return option;
        }
        if (withValue.contains(option.name)) {
            if (atEnd())
                option.missingValue = true;
            else
                option.value = m_items[m_next++];
        }
        return option;
    }

private:
    QByteArrayList m_items;
    qsizetype m_next = 0;
    bool m_operandsOnly = false;
};

std::optional<QString> decodeArgument(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The font file that --font names, or the one beside the program.
QByteArray fontPath(const std::optional<QByteArray>& given)
{
    return given ? *given : fontFileBesideProgram();
}

bool writeStandardOutput(const QByteArray& data)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, data.constData() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error(QStringLiteral("cannot write to standard output: %1").arg(systemError(errno)));
            return false;
        }
        written += n;
    }
    return true;
}

int show(Arguments& arguments)
{
    std::optional<QByteArray> font;
    QByteArrayList texts;
    while (!arguments.atEnd()) {
        const Arguments::Item item = arguments.next({ "--font" });
        if (!item.isOption) {
            texts << item.value;
        } else if (item.name == "--help" || item.name == "-h") {
            print(stdout, QByteArray(ShowUsage) + ShowHelp);
            return 0;
        } else if (item.missingValue) {
            return usageError(
                QStringLiteral("option '%1' needs a value").arg(QString::fromUtf8(item.name)),
                ShowUsage, "show");
        } else if (item.name == "--font") {
            font = item.value;
        } else {
            return usageError(
                QStringLiteral("unknown option '%1'").arg(QString::fromUtf8(item.name)), ShowUsage,
                "show");
        }
    }
    if (texts.isEmpty())
        return usageError(QStringLiteral("no text to show"), ShowUsage, "show");

    const QByteArray path = fontPath(font);
    if (path.isEmpty()) {
        error(QStringLiteral("cannot find the directory that holds hzk16tool; name the font file "
                             "with --font"));
        return 1;
    }
    if (const int fd = openRegularFile(path); fd < 0) {
        const int reason = errno;
        error(
            QStringLiteral("cannot read the font file %1: %2")
                .arg(quoted(path),
                    reason == ENODEV ? QStringLiteral("not a regular file") : systemError(reason)));
        return 1;
    } else {
        ::close(fd);
    }
    FontFile fontFile(FontFile::Path { path });
    if (!openFontFileForShow(fontFile)) {
        error(QStringLiteral("cannot read the font file %1").arg(quoted(path)));
        return 1;
    }

    QString out;
    bool allFound = true;
    for (const QByteArray& bytes : texts) {
        const std::optional<QString> text = decodeArgument(bytes);
        if (!text) {
            error(QStringLiteral("the text %1 is not valid UTF-8").arg(quoted(bytes)));
            return 1;
        }
        for (qsizetype i = 0; i < text->size();) {
            const QStringView character = firstCharacter(QStringView(*text).sliced(i));
            const ShownCharacter shown = showCharacter(character, fontFile);
            if (!out.isEmpty())
                out += u'\n';
            out += shown.text;
            allFound = allFound && shown.found;
            i += character.size();
        }
    }
    if (!writeStandardOutput(out.toUtf8()))
        return 1;
    return allFound ? 0 : 1;
}

struct Input {
    // As messages name it.
    QByteArray name;
    // A file's path; empty for standard input and for a text.
    QByteArray path;
    QByteArray text;
    bool isText = false;
};

void report(const QByteArray& name, SourcePosition position, bool isError, const QString& message)
{
    print(stderr,
        name + ':' + QByteArray::number(position.line) + ':' + QByteArray::number(position.column)
            + (isError ? ": error: " : ": warning: ") + message.toUtf8() + '\n');
}

// Scans one input into uses; false after reporting why it could not be read or decoded.
bool scan(const Input& input, SourceSyntax syntax, SourceEncoding encoding, CharacterUses& uses)
{
    if (input.isText) {
        SourceScanner scanner(SourceSyntax::AllText, SourceEncoding::Utf8, uses);
        if (scanner.feed(input.text.constData(), input.text.size()) && scanner.finish())
            return true;
        report(input.name, scanner.errorPosition(), true, scanner.error());
        return false;
    }
    int fd = STDIN_FILENO;
    if (!input.path.isEmpty()) {
        fd = ::open(input.path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            error(QStringLiteral("cannot read %1: %2").arg(quoted(input.path), systemError(errno)));
            return false;
        }
    }
    SourceScanner scanner(syntax, encoding, uses);
    static char block[1 << 16];
    bool ok = true;
    bool decoded = true;
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error(QStringLiteral("cannot read %1: %2")
                      .arg(input.path.isEmpty() ? QStringLiteral("standard input")
                                                : quoted(input.path),
                          systemError(errno)));
            ok = false;
            break;
        }
        if (got == 0) {
            decoded = scanner.finish();
            break;
        }
        if (!scanner.feed(block, got)) {
            decoded = false;
            break;
        }
    }
    if (fd != STDIN_FILENO)
        ::close(fd);
    if (ok && !decoded)
        report(input.name, scanner.errorPosition(), true, scanner.error());
    return ok && decoded;
}

int subset(Arguments& arguments)
{
    std::vector<Input> inputs;
    bool allText = false;
    SourceEncoding encoding = SourceEncoding::Utf8;
    QByteArray format = "c";
    std::optional<QByteArray> output;
    std::optional<QByteArray> font;
    CFormatOptions cOptions;
    MissingGlyphs missing = MissingGlyphs::Error;
    const QByteArrayList withValue { "-t", "--text", "--encoding", "-f", "--format", "-o",
        "--output", "--font", "--name", "--storage", "--missing" };
    const auto wrong
        = [](const QString& message) { return usageError(message, SubsetUsage, "subset"); };
    while (!arguments.atEnd()) {
        const Arguments::Item item = arguments.next(withValue);
        const QString name = QString::fromUtf8(item.name);
        const QString value = QString::fromUtf8(item.value);
        if (!item.isOption) {
            if (item.value == "-")
                inputs.push_back(Input { "<stdin>", {}, {}, false });
            else
                inputs.push_back(Input { item.value, item.value, {}, false });
        } else if (item.name == "--help" || item.name == "-h") {
            print(stdout, QByteArray(SubsetUsage) + SubsetHelp);
            return 0;
        } else if (item.missingValue) {
            return wrong(QStringLiteral("option '%1' needs a value").arg(name));
        } else if (item.name == "-t" || item.name == "--text") {
            inputs.push_back(Input { "<command-line>", {}, item.value, true });
        } else if (item.name == "--all-text") {
            allText = true;
        } else if (item.name == "--encoding") {
            const QByteArray lower = item.value.toLower();
            if (lower == "utf-8" || lower == "utf8")
                encoding = SourceEncoding::Utf8;
            else if (lower == "gbk" || lower == "cp936")
                encoding = SourceEncoding::Gbk;
            else
                return wrong(QStringLiteral("unknown encoding '%1' (utf-8 or gbk)").arg(value));
        } else if (item.name == "-f" || item.name == "--format") {
            if (item.value != "c" && item.value != "bin" && item.value != "hzk16"
                && item.value != "asm")
                return wrong(
                    QStringLiteral("unknown format '%1' (c, bin, hzk16 or asm)").arg(value));
            format = item.value;
        } else if (item.name == "-o" || item.name == "--output") {
            if (item.value.isEmpty())
                return wrong(QStringLiteral("option '%1' needs a file").arg(name));
            output = item.value;
        } else if (item.name == "--font") {
            font = item.value;
        } else if (item.name == "--name") {
            if (!isIdentifier(item.value))
                return wrong(QStringLiteral("the prefix '%1' is not a C identifier").arg(value));
            cOptions.prefix = item.value;
        } else if (item.name == "--storage") {
            const QByteArrayList words = item.value.simplified().split(' ');
            for (const QByteArray& word : words) {
                if (!isIdentifier(word))
                    return wrong(
                        QStringLiteral("the storage '%1' is not a list of C words").arg(value));
            }
            cOptions.storage = words.join(' ');
        } else if (item.name == "--missing") {
            if (item.value == "error")
                missing = MissingGlyphs::Error;
            else if (item.value == "skip")
                missing = MissingGlyphs::Skip;
            else
                return wrong(
                    QStringLiteral("unknown action '%1' for --missing (error or skip)").arg(value));
        } else {
            return wrong(QStringLiteral("unknown option '%1'").arg(name));
        }
    }
    if (inputs.empty())
        return wrong(QStringLiteral("no input: name files, - for standard input, or -t TEXT"));
    if ((format == "bin" || format == "hzk16") && !output) {
        return wrong(QStringLiteral("the %1 format is binary: name its file with -o")
                         .arg(QString::fromUtf8(format)));
    }

    const QByteArray path = fontPath(font);
    if (path.isEmpty()) {
        error(QStringLiteral("cannot find the directory that holds hzk16tool; name the font file "
                             "with --font"));
        return 1;
    }
    QString reason;
    const std::optional<FontImage> image = FontImage::load(path, &reason);
    if (!image) {
        error(QStringLiteral("cannot read the font file %1: %2").arg(quoted(path), reason));
        return 1;
    }

    CharacterUses uses;
    bool scanned = true;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        uses.setSource(int(i));
        const Input& input = inputs[i];
        const bool c = !input.isText && !input.path.isEmpty()
            && isCSourceName(QString::fromUtf8(input.path));
        const SourceSyntax syntax = c && !allText ? SourceSyntax::CLiterals : SourceSyntax::AllText;
        scanned = scan(input, syntax, encoding, uses) && scanned;
    }

    const GlyphSelection selection
        = selectGlyphs(uses.uses(), *image, QString::fromUtf8(path), missing);
    for (const Diagnostic& d : selection.diagnostics)
        report(inputs[d.source].name, d.position, d.severity == Diagnostic::Severity::Error,
            d.message);
    if (!scanned || selection.failed)
        return 1;

    QByteArray data;
    if (format == "c")
        data = writeCFormat(selection.glyphs, cOptions);
    else if (format == "asm")
        data = writeAsmFormat(selection.glyphs, cOptions.prefix);
    else if (format == "bin")
        data = writeBinFormat(selection.glyphs);
    else
        data = writeHzk16Format(selection.glyphs);

    if (!output)
        return writeStandardOutput(data) ? 0 : 1;
    if (!replaceFile(*output, data, &reason)) {
        error(QStringLiteral("cannot write %1: %2").arg(quoted(*output), reason));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usageError(QStringLiteral("no command given"), MainUsage, nullptr);
    const QByteArray command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        print(stdout, QByteArray(MainUsage) + MainHelp);
        return 0;
    }
    if (command == "--version") {
        print(stdout, QByteArray(Program) + ' ' + HZK16_VERSION + '\n');
        return 0;
    }
    Arguments arguments(argc, argv, 2);
    if (command == "show")
        return show(arguments);
    if (command == "subset")
        return subset(arguments);
    if (command.startsWith('-'))
        return usageError(QStringLiteral("unknown option '%1'").arg(QString::fromUtf8(command)),
            MainUsage, nullptr);
    return usageError(
        QStringLiteral("'%1' is not a command (show or subset)").arg(QString::fromUtf8(command)),
        MainUsage, nullptr);
}
