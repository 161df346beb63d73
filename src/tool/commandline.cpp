// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "commandline.h"

#include "common/bytestext.h"
#include "font/fontfile.h"
#include "font/hzkfont.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace
{

constexpr char Program[] = "hzk16tool";

} // namespace

void print(FILE* stream, const QByteArray& text)
{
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

void report(const QByteArray& name, SourcePosition position, bool isError, const QString& message)
{
    print(stderr,
        name + ':' + QByteArray::number(position.line) + ':' + QByteArray::number(position.column)
            + (isError ? ": error: " : ": warning: ") + textBytes(message) + '\n');
}

int usageError(const QString& message, const CommandSpec* command)
{
    print(stderr, QByteArray(Program) + ": " + textBytes(message) + '\n' + usageLine(command));
    print(stderr,
        QByteArray("Try 'hzk16tool ") + (command ? QByteArray(command->name) + ' ' : QByteArray())
            + "--help'.\n");
    return 2;
}

QString systemError(int number) { return QString::fromLocal8Bit(std::strerror(number)); }

QString quoted(const QByteArray& path) { return u'\'' + bytesText(path) + u'\''; }

QString outputName(const std::optional<QByteArray>& file)
{
    return file ? quoted(*file) : QStringLiteral("to standard output");
}

bool writeStandardOutput(const QByteArray& data)
{
    if (writeAll(STDOUT_FILENO, data))
        return true;
    error(QStringLiteral("cannot write to standard output: %1").arg(systemError(errno)));
    return false;
}

bool openOutput(OutputFile& out, const std::optional<QByteArray>& file)
{
    QString reason;
    if (out.open(file, &reason))
        return true;
    error(QStringLiteral("cannot write %1: %2").arg(outputName(file), reason));
    return false;
}

bool commitOutput(OutputFile& out, const std::optional<QByteArray>& file)
{
    QString reason;
    if (out.commit(&reason))
        return true;
    error(QStringLiteral("cannot write %1: %2").arg(outputName(file), reason));
    return false;
}

bool writeOutput(const std::optional<QByteArray>& file, const QByteArray& data)
{
    OutputFile out;
    if (!openOutput(out, file))
        return false;
    out.write(data);
    return commitOutput(out, file);
}

bool outputIsNoInput(const std::optional<QByteArray>& output, const std::vector<Input>& inputs,
    const QByteArrayList& fonts)
{
    const std::optional<FileIdentity> written = outputIdentity(output);
    if (!written)
        return true;
    const auto same = [&](const QByteArray& path, const QString& what) {
        if (inputIdentity(path) != written)
            return false;
        error(QStringLiteral("cannot write %1: it is %2, which would be lost")
                  .arg(outputName(output), what));
        return true;
    };
    // What standard output is when it is no file (a terminal, a pipe) is never read.
    struct stat status {
    };
    if (!output && (::fstat(STDOUT_FILENO, &status) != 0 || !S_ISREG(status.st_mode)))
        return true;
    for (const Input& input : inputs) {
        if (input.isText)
            continue;
        if (same(input.path,
                input.path.isEmpty() ? QStringLiteral("standard input, an input")
                                     : QStringLiteral("the input %1").arg(quoted(input.path))))
            return false;
    }
    for (const QByteArray& font : fonts) {
        if (!font.isEmpty() && same(font, QStringLiteral("the font file %1").arg(quoted(font))))
            return false;
    }
    return true;
}

bool closeStandardOutput()
{
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int flushError = errno;
    if (!flushed) {
        error(QStringLiteral("cannot write to standard output: %1").arg(systemError(flushError)));
        return false;
    }
    if (::close(STDOUT_FILENO) != 0 && errno != EBADF) {
        error(QStringLiteral("cannot write to standard output: %1").arg(systemError(errno)));
        return false;
    }
    return true;
}

Arguments::Arguments(int argc, char** argv, int first)
{
    for (int i = first; i < argc; ++i)
        m_items << QByteArray(argv[i]);
}

Arguments::Item Arguments::next(const QByteArrayList& withValue)
{
    QByteArray item = m_items[m_next++];
    if (!m_operandsOnly && item == "--") {
        m_operandsOnly = true;
        if (atEnd())
            return Item { "--", {}, true, false };
        item = m_items[m_next++];
    }
    if (m_operandsOnly || item == "-" || !item.startsWith('-'))
        return Item { {}, item, false, false };
    Item option { item, {}, true, false };
    if (item.startsWith("--")) {
        if (const qsizetype equals = item.indexOf('='); equals > 0) {
            option.name = item.first(equals);
            option.value = item.sliced(equals + 1);
            option.unwantedValue = !withValue.contains(option.name);
            return option;
        }
    } else if (item.size() > 2) {
        // -tTEXT
        option.name = item.first(2);
        option.value = item.sliced(2);
        option.unwantedValue = !withValue.contains(option.name);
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

std::optional<int> readArguments(Arguments& arguments, const CommandSpec& command,
    const std::function<bool(const ReadArgument&, QString*)>& take)
{
    const QByteArrayList withValue = optionsWithValue(command);
    while (!arguments.atEnd()) {
        const Arguments::Item item = arguments.next(withValue);
        // The end of the options.
        if (item.isOption && item.name == "--")
            continue;
        const QString name = bytesText(item.name);
        const std::optional<OptionId> option
            = item.isOption ? commandOption(command, item.name) : std::nullopt;
        if (item.isOption && !option)
            return usageError(QStringLiteral("unknown option '%1'").arg(name), &command);
        if (item.missingValue)
            return usageError(QStringLiteral("option '%1' needs a value").arg(name), &command);
        if (item.unwantedValue)
            return usageError(QStringLiteral("option '%1' takes no value").arg(name), &command);
        if (option == OptionId::Help) {
            print(stdout, helpText(&command));
            return 0;
        }
        QString wrong;
        if (!take({ option, name, item.value }, &wrong))
            return usageError(wrong, &command);
    }
    return std::nullopt;
}

std::optional<bool> GlyphOptions::take(const ReadArgument& argument, QString* wrong)
{
    const QByteArray& value = argument.value;
    const auto file = [&](std::optional<QByteArray>* set) {
        if (value.isEmpty()) {
            *wrong = QStringLiteral("option '%1' needs a file").arg(argument.name);
            return false;
        }
        *set = value;
        return true;
    };
    if (!argument.option) {
        if (value == "-")
            inputs.push_back(Input { "<stdin>", {}, {}, false });
        else
            inputs.push_back(Input { value, value, {}, false });
        return true;
    }
    switch (*argument.option) {
    case OptionId::Text:
        inputs.push_back(Input { "<command-line>", {}, value, true });
        return true;
    case OptionId::AllText:
        allText = true;
        return true;
    case OptionId::Encoding:
        return takeEncoding(value, wrong);
    case OptionId::Output:
        return file(&output);
    case OptionId::Font:
        return file(&font);
    case OptionId::AsciiFont:
        return file(&asciiFont);
    case OptionId::Ascii:
        ascii = true;
        return true;
    case OptionId::Scan:
        return takeScan(value, wrong);
    case OptionId::ReverseBits:
        reverseBits = true;
        return true;
    case OptionId::Invert:
        invert = true;
        return true;
    case OptionId::Display:
        return takeDisplay(value, wrong);
    case OptionId::Missing:
        return takeMissing(value, wrong);
    default:
        return std::nullopt;
    }
}

bool GlyphOptions::takeEncoding(const QByteArray& value, QString* wrong)
{
    const QByteArray lower = value.toLower();
    if (lower == "utf-8" || lower == "utf8") {
        encoding = SourceEncoding::Utf8;
    } else if (lower == "gbk" || lower == "cp936") {
        encoding = SourceEncoding::Gbk;
    } else {
        *wrong = QStringLiteral("unknown encoding '%1' (utf-8 or gbk)").arg(bytesText(value));
        return false;
    }
    return true;
}

bool GlyphOptions::takeScan(const QByteArray& value, QString* wrong)
{
    if (value == "row") {
        scan = Scan::Row;
    } else if (value == "page") {
        scan = Scan::Page;
    } else if (value == "column") {
        scan = Scan::Column;
    } else {
        *wrong = QStringLiteral("unknown scan '%1' (row, page or column)").arg(bytesText(value));
        return false;
    }
    return true;
}

bool GlyphOptions::takeDisplay(const QByteArray& value, QString* wrong)
{
    if (value == "list") {
        listDisplays = true;
    } else if (const std::optional<Display> named = displayNamed(value)) {
        display = named;
    } else {
        *wrong = QStringLiteral("unknown display '%1' ('--display list' names them)")
                     .arg(bytesText(value));
        return false;
    }
    return true;
}

bool GlyphOptions::takeMissing(const QByteArray& value, QString* wrong)
{
    if (value == "error") {
        missing = MissingGlyphs::Error;
    } else if (value == "skip") {
        missing = MissingGlyphs::Skip;
    } else {
        *wrong = QStringLiteral("unknown action '%1' for --missing (error or skip)")
                     .arg(bytesText(value));
        return false;
    }
    return true;
}

Layout GlyphOptions::layout() const
{
    Layout result = display ? display->layout : Layout {};
    if (scan)
        result.scan = *scan;
    result.reverseBits = result.reverseBits != reverseBits;
    result.invert = result.invert != invert;
    return result;
}

void reportDiagnostics(const GlyphOptions& options, const std::vector<Diagnostic>& diagnostics)
{
    for (const Diagnostic& d : diagnostics) {
        report(options.inputs[d.source].name, d.position, d.severity == Diagnostic::Severity::Error,
            d.message);
    }
}

QByteArray displayList()
{
    QByteArray out;
    for (const Display& display : displays()) {
        out += QByteArray(display.name).leftJustified(10, ' ')
            + layoutOptions(display.layout).leftJustified(14, ' ') + display.description + '\n';
    }
    return out;
}

QByteArray fontPath(const std::optional<QByteArray>& given)
{
    return given ? *given : fontFileBesideProgram();
}

namespace
{

// The file that the option names, or the one beside the program (path); what names it in messages.
std::optional<FontImage> load(
    const QByteArray& path, const QString& what, const QString& option, qsizetype limit)
{
    if (path.isEmpty()) {
        error(QStringLiteral("cannot find the directory that holds hzk16tool; name the %1 with %2")
                  .arg(what, option));
        return std::nullopt;
    }
    QString reason;
    std::optional<FontImage> image = FontImage::load(path, &reason, limit);
    if (!image)
        error(QStringLiteral("cannot read the %1 %2: %3").arg(what, quoted(path), reason));
    return image;
}

} // namespace

std::unique_ptr<FontSource> loadFont(const std::optional<QByteArray>& given)
{
    const QByteArray path = fontPath(given);
    std::optional<FontImage> image
        = load(path, QStringLiteral("font file"), QStringLiteral("--font"), FontTableBytes);
    if (!image)
        return nullptr;
    return std::make_unique<HzkFont>(std::move(*image), bytesText(path));
}

std::unique_ptr<FontSource> loadAsciiFont(const std::optional<QByteArray>& given, QByteArray* path)
{
    *path = given ? *given : asciiFontFileBesideProgram();
    std::optional<FontImage> image = load(
        *path, QStringLiteral("ASCII font file"), QStringLiteral("--ascii-font"), AsciiTableBytes);
    if (!image)
        return nullptr;
    return std::make_unique<HalfWidthFont>(std::move(*image), bytesText(*path));
}

namespace
{

// Reports the scanner's warnings at their places in the input.
class WarningReport : public WarningSink
{
public:
    explicit WarningReport(const QByteArray& name)
        : m_name(name)
    {
    }
    void warning(SourcePosition position, const QString& message) override
    {
        report(m_name, position, false, message);
    }

private:
    const QByteArray& m_name;
};

// Scans one input into uses; false after reporting why it could not be read or decoded.
bool scan(const Input& input, SourceSyntax syntax, SourceEncoding encoding, bool ascii,
    CharacterUses& uses, LiteralSink* literals)
{
    if (input.isText) {
        SourceScanner scanner(SourceSyntax::AllText, SourceEncoding::Utf8, uses, ascii);
        if (literals)
            scanner.tellLiterals(*literals);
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
    SourceScanner scanner(syntax, encoding, uses, ascii);
    if (literals)
        scanner.tellLiterals(*literals);
    WarningReport warnings(input.name);
    scanner.tellWarnings(warnings);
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

} // namespace

bool scanInputs(const GlyphOptions& options, CharacterUses& uses, LiteralSink* literals,
    const std::function<void(int)>& startingInput)
{
    bool scanned = true;
    for (std::size_t i = 0; i < options.inputs.size(); ++i) {
        uses.setSource(int(i));
        if (startingInput)
            startingInput(int(i));
        const Input& input = options.inputs[i];
        const SourceSyntax syntax = input.isCSource() && !options.allText ? SourceSyntax::CLiterals
                                                                          : SourceSyntax::AllText;
        scanned = scan(input, syntax, options.encoding, options.ascii, uses, literals) && scanned;
    }
    return scanned;
}
