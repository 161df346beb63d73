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

// What preview takes beside the options it shares: its texts, the screen and the picture's scale.
struct PreviewOptions {
    GlyphOptions glyphs;
    const GlyphOptions& shared() const { return glyphs; }
    QByteArrayList texts;
    int scale = 4;
    int screenWidth = 0;
    int screenHeight = 0;
    bool wrap = true;

    bool take(const ReadArgument& argument, QString* wrong)
    {
        const QString value = bytesText(argument.value);
        if (!argument.option) {
            texts << argument.value;
            return true;
        }
        if (*argument.option == OptionId::NoWrap) {
            wrap = false;
            return true;
        }
        if (*argument.option == OptionId::Scale) {
            bool ok = false;
            scale = argument.value.toInt(&ok);
            if (ok && scale >= 1 && scale <= 32)
                return true;
            *wrong = QStringLiteral("the scale '%1' is not a number from 1 to 32").arg(value);
            return false;
        }
        if (*argument.option == OptionId::Screen)
            return takeScreen(argument.value, &screenWidth, &screenHeight, wrong);
        return *glyphs.takeShared(argument, wrong);
    }
};

// Each glyph of the text as the display reads it, from the bytes laid out as asked; one item a
// character, none for a line break.
std::vector<std::optional<GlyphBitmap>> itemsOf(
    const QByteArray& text, const GlyphSelection& selection, const GlyphOptions& options)
{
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
    return items;
}

void reportOverflow(const Composition& composition, const PreviewOptions& options)
{
    if (composition.overflowRight <= 0 && composition.overflowBottom <= 0)
        return;
    QStringList edges;
    if (composition.overflowRight > 0)
        edges << QStringLiteral("%1 dots to the right").arg(composition.overflowRight);
    if (composition.overflowBottom > 0)
        edges << QStringLiteral("%1 dots below").arg(composition.overflowBottom);
    warning(QStringLiteral("the text does not fit the %1x%2 screen: it overflows it by %3")
                .arg(options.screenWidth)
                .arg(options.screenHeight)
                .arg(edges.join(QStringLiteral(" and "))));
}

// The picture on the terminal, or in the PNG file that -o names.
int writePreview(const Composition& composition, const PreviewOptions& options)
{
    const std::optional<QByteArray>& output = options.glyphs.output;
    const bool framed = options.screenWidth > 0;
    OutputFile out;
    if (!output) {
        if (!openOutput(out, output))
            return 1;
        writeTerminalPicture(composition, framed, out);
        return commitOutput(out, output) ? 0 : 1;
    }
    const PictureSize size = pictureSize(composition, options.scale, framed);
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
    if (!writePicture(composition, options.scale, framed, out, &reason) && !reason.isEmpty()) {
        error(reason);
        return 1;
    }
    return commitOutput(out, output) ? 0 : 1;
}

} // namespace

int runPreview(Arguments& arguments, const CommandEntry& command)
{
    PreviewOptions preview;
    if (const std::optional<int> status = readOptions(arguments, command, preview))
        return *status;
    GlyphOptions& options = preview.glyphs;
    if (preview.texts.isEmpty())
        return usageError(QStringLiteral("no text to preview"), &command);
    // Without a screen, the named controller's usual panel.
    takeDisplayPanel(options, &preview.screenWidth, &preview.screenHeight, "drawn");
    // The text's characters, each once, through the same scanning and selection as subset's.
    // Each text on a line of its own.
    const QByteArray text = preview.texts.join('\n');
    options.inputs = { Input { "<command-line>", {}, text, true } };
    options.ascii = true;
    const std::optional<SelectedGlyphs> glyphs = selectFromInputs(options);
    if (!glyphs)
        return 1;
    const GlyphSelection& selection = glyphs->selection;
    const int lineHeight = glyphs->font->cell().height;
    const std::vector<std::optional<GlyphBitmap>> items = itemsOf(text, selection, options);
    const Composition composition
        = compose(items, preview.screenWidth, preview.screenHeight, lineHeight, preview.wrap);
    reportOverflow(composition, preview);
    return writePreview(composition, preview);
}
