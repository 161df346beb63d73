// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "commandline.h"
#include "commands.h"

#include "preview/preview.h"
#include "tool/formats/formats.h"

#include <QHash>

namespace
{

constexpr char Usage[] = "usage: hzk16tool preview [<options>] <text>...\n";

constexpr char Help[]
    = "\n"
      "Draws the text as a display shows it: each glyph's bytes laid out as the options\n"
      "say, then read back as the display named with --display reads them (as they were\n"
      "laid out, without one), so that a wrong layout shows wrong. ASCII characters are\n"
      "drawn half-width. The picture goes to the terminal, two rows of dots a character,\n"
      "or with -o to a PNG file.\n"
      "\n"
      "    --screen <W>x<H>      draw the screen's frame, and break lines at its width;\n"
      "                          what does not fit is reported\n"
      "    -o, --output <file>   write a PNG picture there (at most 16384 pixels a side)\n"
      "    --scale <n>           a dot of the picture as n x n pixels, in a grid (default 4)\n"
      "    --display <name>      the controller ('list' names them)\n"
      "    --scan <scan>         row, page or column: as the firmware lays the bytes out\n"
      "    --reverse-bits        the first dot of a byte in its other end bit\n"
      "    --invert              an inked dot as a clear bit\n"
      "    --font <file>         the HZK16 font file (default: hzk16 beside this program)\n"
      "    --ascii-font <file>   the half-width font file (default: asc16 beside it)\n";

} // namespace

int runPreview(Arguments& arguments)
{
    GlyphOptions options;
    QByteArrayList texts;
    std::optional<QByteArray> output;
    int scale = 4;
    int screenWidth = 0;
    int screenHeight = 0;
    QByteArrayList withValue = GlyphOptions::WithValue;
    withValue << "-o"
              << "--output"
              << "--scale"
              << "--screen";
    const auto wrong = [](const QString& message) { return usageError(message, Usage, "preview"); };
    while (!arguments.atEnd()) {
        const Arguments::Item item = arguments.next(withValue);
        const QString name = bytesText(item.name);
        const QString value = bytesText(item.value);
        if (const CommonTaken common = takeCommon(item, Usage, Help, "preview", &output);
            common.taken) {
            if (common.status)
                return *common.status;
            continue;
        }
        QString problem;
        if (!item.isOption) {
            texts << item.value;
        } else if (item.name == "--scale") {
            bool ok = false;
            scale = item.value.toInt(&ok);
            if (!ok || scale < 1 || scale > 32)
                return wrong(
                    QStringLiteral("the scale '%1' is not a number from 1 to 32").arg(value));
        } else if (item.name == "--screen") {
            const QByteArrayList sides = item.value.toLower().split('x');
            bool wide = false;
            bool high = false;
            screenWidth = sides.size() == 2 ? sides[0].toInt(&wide) : 0;
            screenHeight = sides.size() == 2 ? sides[1].toInt(&high) : 0;
            if (!wide || !high || screenWidth < 1 || screenHeight < 1 || screenWidth > 4096
                || screenHeight > 4096)
                return wrong(
                    QStringLiteral("the screen '%1' is not WIDTHxHEIGHT (128x64, say)").arg(value));
        } else if (item.name == "-t" || item.name == "--text" || item.name == "--encoding"
            || item.name == "--all-text" || item.name == "--missing" || item.name == "--ascii") {
            return wrong(QStringLiteral("unknown option '%1'").arg(name));
        } else if (const std::optional<bool> taken = options.take(item, &problem)) {
            if (!*taken)
                return wrong(problem);
        } else {
            return wrong(QStringLiteral("unknown option '%1'").arg(name));
        }
    }
    if (options.listDisplays)
        return writeStandardOutput(displayList()) ? 0 : 1;
    if (texts.isEmpty())
        return wrong(QStringLiteral("no text to preview"));

    const std::unique_ptr<FontSource> font = loadFont(options.font);
    if (!font)
        return 1;
    QByteArray asciiPath;
    const std::unique_ptr<FontSource> asciiFont = loadAsciiFont(options.asciiFont, &asciiPath);
    if (!asciiFont)
        return 1;
    if (output && !outputIsNoInput(output, {}, { fontPath(options.font), asciiPath }))
        return 1;

    // The text's characters, each once, through the same scanning and selection as subset's.
    const QByteArray text = texts.join(' ');
    options.inputs = { Input { "<command-line>", {}, text, true } };
    options.ascii = true;
    CharacterUses uses;
    if (!scanInputs(options, uses))
        return 1;
    const GlyphSelection selection
        = selectGlyphs(uses.uses(), *font, MissingGlyphs::Error, asciiFont.get());
    for (const Diagnostic& d : selection.diagnostics) {
        report(options.inputs[0].name, d.position, d.severity == Diagnostic::Severity::Error,
            d.message);
    }
    if (selection.failed)
        return 1;

    // Each character's dots as the display reads them, from the bytes laid out as asked.
    const Layout layout = options.layout();
    const Layout read = options.display ? options.display->layout : layout;
    QHash<char32_t, GlyphBitmap> shown;
    for (const std::vector<SelectedGlyph>* glyphs : { &selection.ascii, &selection.glyphs }) {
        for (const SelectedGlyph& glyph : *glyphs) {
            shown.insert(glyph.character,
                decodeGlyph(encodeGlyph(glyph.bitmap, layout), glyph.bitmap.size(), read));
        }
    }
    std::vector<std::optional<GlyphBitmap>> items;
    for (char32_t c : QString::fromUtf8(text).toUcs4()) {
        if (c == u'\n')
            items.push_back(std::nullopt);
        else if (const auto dots = shown.constFind(c); dots != shown.cend())
            items.push_back(*dots);
    }
    const Composition composition = compose(items, screenWidth, screenHeight, font->cell().height);
    if (composition.overflowRight > 0 || composition.overflowBottom > 0) {
        QStringList edges;
        if (composition.overflowRight > 0)
            edges << QStringLiteral("%1 dots to the right").arg(composition.overflowRight);
        if (composition.overflowBottom > 0)
            edges << QStringLiteral("%1 dots below").arg(composition.overflowBottom);
        warning(QStringLiteral("the text does not fit the %1x%2 screen: it overflows it by %3")
                    .arg(screenWidth)
                    .arg(screenHeight)
                    .arg(edges.join(QStringLiteral(" and "))));
    }
    const bool framed = screenWidth > 0;
    OutputFile out;
    if (!output) {
        if (!openOutput(out, output))
            return 1;
        writeTerminalPicture(composition, framed, out);
        return commitOutput(out, output) ? 0 : 1;
    }
    const PictureSize size = pictureSize(composition, scale, framed);
    if (size.width > PictureSideLimit || size.height > PictureSideLimit) {
        error(QStringLiteral("the picture would be %1 x %2 pixels, more than the %3 a side that "
                             "hzk16tool draws; lower --scale or the screen's size")
                  .arg(size.width)
                  .arg(size.height)
                  .arg(PictureSideLimit));
        return 1;
    }
    if (!openOutput(out, output))
        return 1;
    QString reason;
    if (!writePicture(composition, scale, framed, out, &reason) && !reason.isEmpty()) {
        error(reason);
        return 1;
    }
    return commitOutput(out, output) ? 0 : 1;
}
