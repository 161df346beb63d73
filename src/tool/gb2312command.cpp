// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "commandline.h"
#include "commands.h"

#include "tool/formats/gb2312strings.h"

namespace
{

constexpr char Usage[] = "usage: hzk16tool gb2312 [<options>] [-t <text>]... [<file>...]\n";

constexpr char Help[]
    = "\n"
      "Writes each string literal of the C and C++ files that holds a character beyond\n"
      "ASCII (each line of any other file, each text) as a C string literal of its GB2312\n"
      "bytes, with the text in a comment, behind the place it stands at:\n"
      "    menu.c:2: \"\\xCE\\xC2\\xB6\\xC8\" /* 温度 */\n"
      "\n"
      "    -t, --text <text>     take this text (UTF-8)\n"
      "    --encoding <name>     the files' encoding: utf-8 (default) or gbk\n"
      "    -o, --output <file>   write there, replacing it only once the whole run has\n"
      "                          succeeded (the default is standard output)\n"
      "\n"
      "A character without a GB2312 code is an error; the status is then 1, and 2 after a\n"
      "wrong command line.\n";

// Converts each literal as the scanner tells it, a part at a time, onto the output: a literal
// that holds a character beyond ASCII is written as soon as one shows (its comment is kept until
// it ends), one that holds none is kept until it ends, and then dropped. From the first error on,
// nothing more is written.
class Strings : public LiteralSink
{
public:
    Strings(const GlyphOptions& options, OutputFile& output)
        : options(options)
        , output(output)
    {
    }

    void literalBegins(SourcePosition position, bool raw) override
    {
        const Input& input = options.inputs[source];
        const StringKind kind = !input.isCSource() ? StringKind::Text
            : raw                                  ? StringKind::CRawLiteral
                                                   : StringKind::CLiteral;
        converter.begin(input.isText ? SourceEncoding::Utf8 : options.encoding, kind, position);
        line = position.line;
        listed = false;
        kept.clear();
        comment.clear();
    }

    void literalBytes(const char* data, qsizetype size) override
    {
        converter.feed(data, size);
        take();
    }

    void literalEnds() override
    {
        converter.end();
        take();
        if (!listed || failed)
            return;
        write(" /* ");
        if (!comment.moveTo(output))
            keepingFailed(comment);
        write(" */\n");
    }

    // Whether anything failed, and whether that was a write to the output.
    bool failed = false;
    bool writeFailed = false;
    int source = 0;

private:
    // Moves what the converter has made on, and reports its errors.
    void take()
    {
        ConvertedString& out = converter.out;
        for (const ConvertedString::Error& e : out.errors) {
            report(options.inputs[source].name, e.position, true, e.message);
            failed = true;
        }
        out.errors.clear();
        if (failed) {
            out.literal.truncate(0);
            out.comment.truncate(0);
            return;
        }
        if (!listed && out.beyondAscii) {
            listed = true;
            write(options.inputs[source].name + ':' + QByteArray::number(line) + ": ");
            if (!kept.moveTo(output))
                keepingFailed(kept);
        }
        if (listed)
            write(out.literal);
        else if (!kept.append(out.literal))
            keepingFailed(kept);
        if (!comment.append(out.comment))
            keepingFailed(comment);
        out.literal.truncate(0);
        out.comment.truncate(0);
    }

    void write(const QByteArray& data)
    {
        if (!failed && !output.write(data)) {
            failed = true;
            writeFailed = true;
        }
    }

    void keepingFailed(const SpillBuffer& buffer)
    {
        if (!failed)
            error(QStringLiteral("cannot keep a long string: %1").arg(buffer.error()));
        failed = true;
    }

    const GlyphOptions& options;
    OutputFile& output;
    StringConverter converter;
    qint64 line = 0;
    bool listed = false;
    SpillBuffer kept;
    SpillBuffer comment;
};

} // namespace

int runGb2312(Arguments& arguments)
{
    GlyphOptions options;
    std::optional<QByteArray> output;
    QByteArrayList withValue { "-t", "--text", "--encoding", "-o", "--output" };
    const auto wrong = [](const QString& message) { return usageError(message, Usage, "gb2312"); };
    while (!arguments.atEnd()) {
        const Arguments::Item item = arguments.next(withValue);
        const QString name = bytesText(item.name);
        if (const CommonTaken common = takeCommon(item, Usage, Help, "gb2312", &output);
            common.taken) {
            if (common.status)
                return *common.status;
            continue;
        }
        QString problem;
        const bool shared = !item.isOption || item.name == "-t" || item.name == "--text"
            || item.name == "--encoding";
        if (shared) {
            if (!*options.take(item, &problem))
                return wrong(problem);
        } else {
            return wrong(QStringLiteral("unknown option '%1'").arg(name));
        }
    }
    if (options.inputs.empty())
        return wrong(QStringLiteral("no input: name files, - for standard input, or -t TEXT"));

    if (!outputIsNoInput(output, options.inputs, {}))
        return 1;
    OutputFile out;
    if (!openOutput(out, output))
        return 1;
    Strings strings(options, out);
    CharacterUses uses;
    const bool scanned
        = scanInputs(options, uses, &strings, [&strings](int source) { strings.source = source; });
    // A write that failed is told by the commit, which then leaves the output as it was.
    if (!strings.writeFailed && (!scanned || strings.failed)) {
        out.discard();
        return 1;
    }
    return commitOutput(out, output) ? 0 : 1;
}
