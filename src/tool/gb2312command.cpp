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

// Converts each literal as the scanner finds it.
class Strings : public LiteralSink
{
public:
    explicit Strings(const GlyphOptions& options)
        : options(options)
    {
    }

    void literal(const QByteArray& bytes, SourcePosition position, bool raw) override
    {
        const Input& input = options.inputs[source];
        const StringKind kind = !input.isCSource() ? StringKind::Text
            : raw                                  ? StringKind::CRawLiteral
                                                   : StringKind::CLiteral;
        const SourceEncoding encoding = input.isText ? SourceEncoding::Utf8 : options.encoding;
        const ConvertedString converted = convertString(bytes, encoding, kind, position);
        for (const ConvertedString::Error& e : converted.errors) {
            report(input.name, e.position, true, e.message);
            failed = true;
        }
        if (converted.beyondAscii) {
            out += input.name + ':' + QByteArray::number(position.line) + ": " + converted.literal
                + " /* " + converted.comment + " */\n";
        }
    }

    const GlyphOptions& options;
    int source = 0;
    QByteArray out;
    bool failed = false;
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
    Strings strings(options);
    CharacterUses uses;
    const bool scanned
        = scanInputs(options, uses, &strings, [&strings](int source) { strings.source = source; });
    if (!scanned || strings.failed)
        return 1;
    return writeOutput(output, strings.out) ? 0 : 1;
}
