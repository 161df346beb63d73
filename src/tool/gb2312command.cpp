// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "commandline.h"
#include "commands.h"

#include "strings/gb2312strings.h"

namespace
{

// Converts each literal as the scanner tells it, a part at a time, onto the output: a literal
// that holds a character beyond ASCII is written as soon as one shows (its comment is kept until
// it ends), one that holds none is kept until it ends, and then dropped; what is kept beyond a
// megabyte goes to a file of its own. From the first error on, nothing more is written.
class Strings : public InputLiterals
{
public:
    Strings(const GlyphOptions& options, OutputFile& output)
        : options(options)
        , output(output)
    {
    }

    // The input whose literals come next.
    void setSource(int index) override
    {
        source = index;
        const Input& input = options.inputs[index];
        isC = input.isCSource();
        encoding = input.isText ? SourceEncoding::Utf8 : options.encoding;
        // "NAME:"
        prefix = input.name + ':';
    }

    void literalBegins(SourcePosition position, bool raw, bool) override
    {
        const StringKind kind = !isC ? StringKind::Text
            : raw                    ? StringKind::CRawLiteral
                                     : StringKind::CLiteral;
        converter.begin(encoding, kind, position);
        if (skipping())
            written.begin(encoding, kind, position, true);
        line = position.line;
        listed = false;
        unconvertible = false;
    }

    void literalBytes(const char* data, qsizetype size) override
    {
        converter.feed(data, size);
        if (skipping()) {
            written.feed(data, size);
            keepBoth();
            return;
        }
        take(false);
    }

    void literalEnds() override
    {
        converter.end();
        if (skipping()) {
            written.end();
            keepBoth();
            if (converter.beyondAscii)
                writeKept();
            clearKept();
            return;
        }
        take(true);
        if (!listed || failed)
            return;
        write(" /* ", 4);
        if (!comment.isEmpty() && !comment.moveTo(output))
            keepingFailed(comment);
        write(converter.comment);
        write(" */\n", 4);
    }

    // Whether anything failed, and whether that was a write to the output.
    bool failed = false;
    bool writeFailed = false;

private:
    static constexpr std::size_t Kept = 1 << 20;

    // Moves on what the converter has made (at the end, all but the comment), and reports its
    // errors.
    void take(bool end)
    {
        for (const ConvertedString::Error& e : converter.errors) {
            report(options.inputs[source].name, e.position, true, e.message);
            failed = true;
        }
        converter.errors.clear();
        if (failed) {
            converter.literal.clear();
            converter.comment.clear();
            kept.clear();
            comment.clear();
            return;
        }
        if (!listed && converter.beyondAscii) {
            listed = true;
            writePlace();
            if (!kept.isEmpty() && !kept.moveTo(output))
                keepingFailed(kept);
        }
        if (listed) {
            write(converter.literal);
            converter.literal.clear();
        } else if (converter.literal.size() > Kept || (end && !kept.isEmpty())) {
            if (!kept.append(converter.literal.data(), qsizetype(converter.literal.size())))
                keepingFailed(kept);
            converter.literal.clear();
        }
        if (!listed && end) {
            kept.clear();
            comment.clear();
            converter.literal.clear();
            converter.comment.clear();
        } else if (converter.comment.size() > Kept) {
            if (!comment.append(converter.comment.data(), qsizetype(converter.comment.size())))
                keepingFailed(comment);
            converter.comment.clear();
        }
    }

    bool skipping() const { return options.missing == MissingGlyphs::Skip; }

    // "NAME:LINE: ", the line's digits from the end.
    void writePlace()
    {
        write(prefix.constData(), prefix.size());
        char number[24];
        char* digits = number + sizeof number;
        *--digits = ' ';
        *--digits = ':';
        for (qint64 n = line; n > 0 || digits == number + sizeof number - 2; n /= 10)
            *--digits = char('0' + n % 10);
        write(digits, number + sizeof number - digits);
    }

    // With --missing skip, a string is kept twice until it ends, converted and as written; a
    // character without a code is a warning, and the string is written as it was.
    void keepBoth()
    {
        for (const ConvertedString::Error& e : converter.errors) {
            report(options.inputs[source].name, e.position, false,
                e.message + QStringLiteral("; the string is kept as it was"));
            unconvertible = true;
        }
        converter.errors.clear();
        written.errors.clear();
        const auto keep = [this](SpillBuffer& buffer, std::string& text) {
            if (!buffer.append(text.data(), qsizetype(text.size())))
                keepingFailed(buffer);
            text.clear();
        };
        keep(kept, converter.literal);
        keep(keptWritten, written.literal);
        keep(comment, converter.comment);
        written.comment.clear();
    }

    void writeKept()
    {
        writePlace();
        SpillBuffer& literal = unconvertible ? keptWritten : kept;
        if (!literal.moveTo(output))
            keepingFailed(literal);
        write(" /* ", 4);
        if (!comment.moveTo(output))
            keepingFailed(comment);
        write(" */\n", 4);
    }

    void clearKept()
    {
        kept.clear();
        keptWritten.clear();
        comment.clear();
    }

    void write(const char* data, qsizetype size)
    {
        if (!failed && !output.write(data, size)) {
            failed = true;
            writeFailed = true;
        }
    }
    void write(const std::string& data) { write(data.data(), qsizetype(data.size())); }

    void keepingFailed(const SpillBuffer& buffer)
    {
        if (!failed)
            error(QStringLiteral("cannot keep a long string: %1").arg(buffer.error()));
        failed = true;
    }

    const GlyphOptions& options;
    OutputFile& output;
    int source = 0;
    bool isC = false;
    SourceEncoding encoding = SourceEncoding::Utf8;
    QByteArray prefix;
    StringConverter converter;
    // The string as written, for --missing skip.
    StringConverter written;
    qint64 line = 0;
    bool listed = false;
    bool unconvertible = false;
    SpillBuffer kept;
    SpillBuffer keptWritten;
    SpillBuffer comment;
};

} // namespace

int runGb2312(Arguments& arguments, const CommandEntry& command)
{
    GlyphOptions options;
    if (const std::optional<int> status = readOptions(arguments, command, options))
        return *status;
    if (options.inputs.empty())
        return usageError(noInputProblem(), &command);
    const std::optional<QByteArray>& output = options.output;

    if (!outputIsNoInput(output, options.inputs, {}))
        return 1;
    OutputFile out;
    if (!openOutput(out, output))
        return 1;
    Strings strings(options, out);
    CharacterUses uses;
    const bool scanned = scanInputs(options, uses, &strings);
    // A write that failed is told by the commit, which then leaves the output as it was.
    if (!strings.writeFailed && (!scanned || strings.failed)) {
        out.discard();
        return 1;
    }
    return commitOutput(out, output) ? 0 : 1;
}
