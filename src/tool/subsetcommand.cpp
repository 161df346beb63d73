// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "commandline.h"
#include "commands.h"

#include "tool/formats/formats.h"

namespace
{

constexpr char Usage[] = "usage: hzk16tool subset [<options>] [-t <text>]... [<file>...]\n";

constexpr char Help[]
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
      "    --ascii               add the printable ASCII characters used, as 8 x 16 glyphs\n"
      "                          in a table of their own\n"
      "    --ascii-font <file>   their font file (default: asc16 beside this program)\n"
      "    --display <name>      lay the bytes out for this controller ('list' names them)\n"
      "    --scan <scan>         row (default: HZK16's own), page or column\n"
      "    --reverse-bits        the first dot of a byte in its other end bit\n"
      "    --invert              an inked dot as a clear bit\n"
      "    --name <prefix>       the prefix of the names of c and asm (default: hzk16)\n"
      "    --storage <word>      where c puts its tables: code (Keil C51), __code (SDCC),\n"
      "                          PROGMEM (AVR); by default, const data only\n"
      "    --missing <action>    a character without a glyph is an error (error, the\n"
      "                          default) or a warning and left out (skip)\n"
      "\n"
      "The status is 0 where the output was written, 1 after an error in the inputs, the\n"
      "font file or the output, and 2 after a wrong command line.\n";

} // namespace

int runSubset(Arguments& arguments)
{
    GlyphOptions options;
    QByteArray format = "c";
    std::optional<QByteArray> output;
    FormatOptions formatOptions;
    QByteArrayList withValue = GlyphOptions::WithValue;
    withValue << "-f"
              << "--format"
              << "-o"
              << "--output"
              << "--name"
              << "--storage";
    const auto wrong = [](const QString& message) { return usageError(message, Usage, "subset"); };
    while (!arguments.atEnd()) {
        const Arguments::Item item = arguments.next(withValue);
        const QString name = bytesText(item.name);
        const QString value = bytesText(item.value);
        if (const CommonTaken common = takeCommon(item, Usage, Help, "subset", &output);
            common.taken) {
            if (common.status)
                return *common.status;
            continue;
        }
        QString problem;
        if (const std::optional<bool> taken = options.take(item, &problem)) {
            if (!*taken)
                return wrong(problem);
        } else if (item.name == "-f" || item.name == "--format") {
            if (item.value != "c" && item.value != "bin" && item.value != "hzk16"
                && item.value != "asm")
                return wrong(
                    QStringLiteral("unknown format '%1' (c, bin, hzk16 or asm)").arg(value));
            format = item.value;
        } else if (item.name == "--name") {
            if (!isIdentifier(item.value))
                return wrong(QStringLiteral("the prefix '%1' is not a C identifier").arg(value));
            formatOptions.prefix = item.value;
        } else if (item.name == "--storage") {
            const QByteArrayList words = item.value.simplified().split(' ');
            for (const QByteArray& word : words) {
                if (!isIdentifier(word))
                    return wrong(
                        QStringLiteral("the storage '%1' is not a list of C words").arg(value));
            }
            formatOptions.storage = words.join(' ');
        } else {
            return wrong(QStringLiteral("unknown option '%1'").arg(name));
        }
    }
    if (options.listDisplays)
        return writeStandardOutput(displayList()) ? 0 : 1;
    if (options.inputs.empty())
        return wrong(QStringLiteral("no input: name files, - for standard input, or -t TEXT"));
    if ((format == "bin" || format == "hzk16") && !output) {
        return wrong(QStringLiteral("the %1 format is binary: name its file with -o")
                         .arg(QString::fromUtf8(format)));
    }
    if (format == "hzk16" && (options.layoutGiven() || options.ascii)) {
        return wrong(QStringLiteral("the hzk16 format holds rows of full-width glyphs only: it "
                                    "takes no layout and no --ascii"));
    }
    formatOptions.layout = options.layout();
    if (options.display)
        formatOptions.display = options.display->name;

    const std::unique_ptr<FontSource> font = loadFont(options.font);
    if (!font)
        return 1;
    std::unique_ptr<FontSource> asciiFont;
    QByteArray asciiPath;
    if (options.ascii) {
        asciiFont = loadAsciiFont(options.asciiFont, &asciiPath);
        if (!asciiFont)
            return 1;
    }
    if (!outputIsNoInput(output, options.inputs, { fontPath(options.font), asciiPath }))
        return 1;

    CharacterUses uses;
    const bool scanned = scanInputs(options, uses);
    const GlyphSelection selection
        = selectGlyphs(uses.uses(), *font, options.missing, asciiFont.get());
    for (const Diagnostic& d : selection.diagnostics) {
        report(options.inputs[d.source].name, d.position, d.severity == Diagnostic::Severity::Error,
            d.message);
    }
    if (!scanned || selection.failed)
        return 1;

    GlyphTables tables { layOut(selection.glyphs, *font, "characters", formatOptions.layout), {} };
    if (asciiFont) {
        tables.ascii = layOut(
            selection.ascii, *asciiFont, "printable ASCII characters", formatOptions.layout);
    }
    QByteArray data;
    if (format == "c")
        data = writeCFormat(tables, formatOptions);
    else if (format == "asm")
        data = writeAsmFormat(tables, formatOptions);
    else if (format == "bin")
        data = writeBinFormat(tables);
    else
        data = writeHzk16Format(tables.glyphs);
    return writeOutput(output, data) ? 0 : 1;
}
