// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "commandline.h"
#include "commands.h"
#include "inputstrings.h"

#include "formats/formats.h"
#include "preview/preview.h"
#include "strings/linebreaks.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <functional>
#include <limits>

#include <unistd.h>

namespace
{

// What preview takes beside the options it shares: the screen, the picture's scale, whether lines
// wrap, and the format whose placing of glyphs it shows.
struct PreviewOptions {
    GlyphOptions glyphs;
    const GlyphOptions& shared() const { return glyphs; }
    int scale = 4;
    FormatId format = FormatId::C;
    int screenWidth = 0;
    int screenHeight = 0;
    bool wrap = true;
    // Whether lines break as a label wraps them (--wrap), instead of at the glyph that passes the
    // edge.
    bool wrapByRules = false;
    // How a label shows a string too long for the screen (--long-mode).
    LongMode longMode = LongMode::None;

    bool take(const ReadArgument& argument, QString* wrong)
    {
        if (argument.option == OptionId::LongMode) {
            if (!takeLongMode(argument.value, &longMode, wrong))
                return false;
            wrapByRules = wrapsLines(longMode);
            wrap = longMode != LongMode::Scroll;
            return true;
        }
        if (argument.option == OptionId::NoWrap) {
            wrap = false;
            return true;
        }
        if (argument.option == OptionId::Wrap) {
            wrapByRules = true;
            return true;
        }
        if (argument.option == OptionId::Scale) {
            const std::optional<int> value = wholeNumber(argument.value);
            scale = value.value_or(0);
            if (value && scale >= 1 && scale <= 32)
                return true;
            *wrong = QStringLiteral("the scale '%1' is not a number from 1 to 32")
                         .arg(bytesText(argument.value));
            return false;
        }
        if (argument.option == OptionId::Screen)
            return takeScreen(argument.value, &screenWidth, &screenHeight, wrong);
        if (argument.option == OptionId::Format)
            return takeFormat(argument.value, &format, wrong);
        // A directory: a picture a string there, and a page that shows them all.
        if (argument.option == OptionId::Output && argument.value != "-"
            && (namesDirectory(argument.value)
                || QFileInfo(QString::fromUtf8(argument.value)).isDir())) {
            directory = argument.value;
            glyphs.output.reset();
            return true;
        }
        if (argument.option == OptionId::Output)
            directory.reset();
        return *glyphs.takeShared(argument, wrong);
    }

    // Where -o names a directory.
    std::optional<QByteArray> directory;
};

// The most pictures that the screens of one PNG file are cut into, and the most strings drawn
// into a directory.
constexpr qint64 MaxPictures = 100;
constexpr qint64 MaxStringsInDirectory = 10000;

void tooManyPictures()
{
    error(QStringLiteral("the screens would take more than %1 pictures of at most %2 pixels a "
                         "side; lower --scale or the screen's size, or draw fewer strings")
              .arg(MaxPictures)
              .arg(PictureSideLimit));
}

// The most bytes of one string that are drawn: more characters than the largest screen shows.
constexpr qsizetype DrawnBytes = 4 * 1024 * 1024;

// What is drawn on a screen of its own: a string of a file, at its place, or the texts of the
// command line that stand next to each other, each on lines of its own.
struct Page {
    int source = 0;
    std::optional<SourcePosition> position;
    std::u32string text;
    // Whether the string was longer than is read of it.
    bool cut = false;
};

// The strings of the inputs, each a page but the lines of the texts given one after another,
// which share one.
// Where done is given, each page is handed to it once it is complete and not kept, so that an
// input of any length takes the memory of one page.
class Pages
{
public:
    explicit Pages(const GlyphOptions& options, std::function<void(const Page&)> done = {},
        qint64 limit = std::numeric_limits<qint64>::max())
        : options(options)
        , done(std::move(done))
        , limit(limit)
    {
    }

    // Whether more pages are kept than can be drawn.
    bool full() const { return qint64(pages.size()) > limit; }

    void take(const InputStrings::String& string)
    {
        if (!options.inputs[string.source].isText) {
            if (!string.text.empty()) {
                handOver(1);
                pages.push_back({ string.source, string.position, string.text, string.cut });
                handOver(0);
            }
        } else if (!pages.empty() && !pages.back().position) {
            pages.back().text += U'\n';
            pages.back().text += string.text;
        } else {
            handOver(0);
            pages.push_back({ string.source, std::nullopt, string.text });
        }
    }

    // The last page is complete.
    void finish() { handOver(0); }

    std::vector<Page> pages;

private:
    // Hands over the pages but the last kept ones.
    void handOver(std::size_t kept)
    {
        if (!done)
            return;
        while (pages.size() > kept) {
            done(pages.front());
            pages.erase(pages.begin());
        }
    }

    const GlyphOptions& options;
    std::function<void(const Page&)> done;
    qint64 limit;
};

// A glyph as the screen shows it, and where it goes from the pen; by its own metrics, its advance
// in sixteenths of a dot too, to which kerning is added before it is rounded.
struct ShownGlyph {
    GlyphBitmap dots;
    Spacing spacing;
    int advance16 = -1;
};
using ShownGlyphs = QHash<char32_t, ShownGlyph>;

// A glyph placed by its own metrics, as LVGL draws it: its ink's columns in a box as high as the
// line, where its offset from the base line puts it (cut at the line's edges), its offset from
// the pen, and the pen on by its advance, rounded to whole dots as LVGL rounds it.
ShownGlyph placedByMetrics(const InkedGlyph& glyph, int lineHeight, int baseline)
{
    GlyphBitmap box({ glyph.ink.width(), lineHeight }, glyph.ink.depth());
    const int top = baseline - glyph.bottom - glyph.ink.height();
    for (int row = 0; row < glyph.ink.height(); ++row) {
        for (int column = 0; column < glyph.ink.width(); ++column) {
            const int y = top + row;
            if (glyph.ink.at(row, column) && y >= 0 && y < box.height())
                box.setLevel(y, column, glyph.ink.level(row, column));
        }
    }
    return { box, { glyph.left, glyph.advance() }, glyph.advance16 };
}

// Each character's glyph as the display reads it, from the bytes laid out as asked; or, by its
// own metrics, as LVGL places it on the line (and with tftSpaces, a space as TFT_eSPI draws it).
ShownGlyphs shownGlyphs(const GlyphSelection& selection, const GlyphOptions& options,
    const GlyphLine& line, bool tftSpaces = false)
{
    const Layout layout = options.layout();
    const Layout read = options.display ? options.display->layout : layout;
    ShownGlyphs shown;
    for (const std::vector<SelectedGlyph>* glyphs : { &selection.ascii, &selection.glyphs }) {
        for (const SelectedGlyph& glyph : *glyphs) {
            if (glyph.inked) {
                ShownGlyph placed = placedByMetrics(*glyph.inked, line.height(), line.ascent);
                if (tftSpaces && glyph.character == U' ') {
                    placed.spacing.advance = tftSpaceWidth(line);
                    placed.advance16 = -1;
                }
                shown.insert(glyph.character, std::move(placed));
                continue;
            }
            GlyphBitmap dots
                = decodeGlyph(encodeGlyph(glyph.bitmap, layout), glyph.bitmap.size(), read);
            shown.insert(glyph.character, { std::move(dots), { 0, glyph.advance() } });
        }
    }
    return shown;
}

// Where a glyph goes from the pen: a kerned pair moves the pen on by the advance and the kerning
// together, rounded as LVGL rounds them.
Spacing spacingAt(const std::u32string& text, std::size_t i,
    const ShownGlyphs::const_iterator& glyph, const PairKerning& kerning)
{
    Spacing spacing = glyph->spacing;
    if (!kerning.isEmpty() && glyph->advance16 >= 0 && i + 1 < text.size()) {
        if (const auto pair = kerning.constFind(kerningPair(text[i], text[i + 1]));
            pair != kerning.cend())
            spacing.advance = kernedAdvance(glyph->advance16, *pair);
    }
    return spacing;
}

// How far the pen moves on past each character of the text (0 for a line break and for a
// character without a glyph).
std::vector<int> advancesOf(
    const std::u32string& text, const ShownGlyphs& shown, const PairKerning& kerning)
{
    std::vector<int> advances(text.size(), 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const auto glyph = shown.constFind(text[i]); glyph != shown.cend() && text[i] != U'\n')
            advances[i] = spacingAt(text, i, glyph, kerning).advance;
    }
    return advances;
}

// The text's glyphs onto the composer, a line break where the text breaks; a character without a
// glyph takes no room. Where wrapWidth is above 0, its lines are broken as a label wraps them at
// that width (as fit --wrap counts them), the spaces at a line's end left out.
void composeText(Composer& composer, const std::u32string& text, const ShownGlyphs& shown,
    const PairKerning& kerning = {}, int wrapWidth = 0)
{
    std::vector<std::size_t> starts;
    if (wrapWidth > 0)
        starts = wrapLines(text, advancesOf(text, shown, kerning), wrapWidth);
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (next < starts.size() && starts[next] == i) {
            ++next;
            // After a line break of the text's own, its next line has begun already.
            if (text[i - 1] != U'\n')
                composer.addLineBreak();
        }
        if (c == U'\n') {
            composer.addLineBreak();
            continue;
        }
        // A space that hangs at the end of a wrapped line.
        if (wrapWidth > 0 && isBreakingSpace(c)) {
            std::size_t after = i + 1;
            while (after < text.size() && isBreakingSpace(text[after]))
                ++after;
            if (after == text.size() || text[after] == U'\n'
                || (next < starts.size() && starts[next] == after))
                continue;
        }
        const auto glyph = shown.constFind(c);
        if (glyph == shown.cend())
            continue;
        composer.add(glyph->dots, spacingAt(text, i, glyph, kerning));
    }
}

// The text as a label of the long mode shows it on the screen, where it cuts it: the lines that
// fit, wrapped as the label wraps them, and for dot the last of them ended with three full stops,
// its characters left out from the end as far as they must be for them to fit, as LVGL's labels
// do.
std::u32string shownByMode(const std::u32string& text, const ShownGlyphs& shown,
    const PairKerning& kerning, int lineHeight, const PreviewOptions& options)
{
    if ((options.longMode != LongMode::Dot && options.longMode != LongMode::Clip)
        || options.screenWidth <= 0 || options.screenHeight <= 0)
        return text;
    const std::vector<int> advances = advancesOf(text, shown, kerning);
    const std::vector<std::size_t> starts = wrapLines(text, advances, options.screenWidth);
    const std::size_t visible = std::size_t(std::max(1, options.screenHeight / lineHeight));
    if (starts.size() < visible)
        return text;
    std::u32string kept = text.substr(0, starts[visible - 1]);
    while (!kept.empty() && (kept.back() == U'\n' || isBreakingSpace(kept.back())))
        kept.pop_back();
    if (options.longMode == LongMode::Clip)
        return kept;
    const std::size_t lineStart = visible >= 2 ? starts[visible - 2] : 0;
    const auto dot = shown.constFind(U'.');
    const int dots = dot == shown.cend() ? 0 : 3 * dot->spacing.advance;
    while (kept.size() > lineStart
        && lineWidth(kept, std::span(advances).first(kept.size()), lineStart, kept.size()) + dots
            > options.screenWidth)
        kept.pop_back();
    return kept + U"...";
}

// A text on a screen of the options': its lines broken at the glyph that passes the edge, by the
// rules of a label with --wrap, or only where the text breaks with --no-wrap.
Composition screenOf(const std::u32string& shownText, const ShownGlyphs& shown,
    const PairKerning& kerning, int lineHeight, const PreviewOptions& options)
{
    const std::u32string text = shownByMode(shownText, shown, kerning, lineHeight, options);
    Composer composer(options.screenWidth, options.screenHeight, lineHeight,
        options.wrap && !options.wrapByRules);
    composeText(composer, text, shown, kerning, options.wrapByRules ? options.screenWidth : 0);
    return composer.finish();
}

// The kerning of the font of the glyphs shown, where the format holds kerning.
PairKerning shownKerning(const ShownGlyphs& shown, const PreviewOptions& options,
    const FontSource& font, const FontSource& ascii, bool asciiFromFont)
{
    if (!formatTable()[std::size_t(options.format)].kerns || !options.glyphs.kerning)
        return {};
    std::vector<char32_t> characters;
    for (auto glyph = shown.cbegin(); glyph != shown.cend(); ++glyph)
        characters.push_back(glyph.key());
    return lvglPairKerning(font, &ascii, asciiFromFont, characters);
}

// Says where a screen's text passes its edges: at the place of its string, where it has one.
// How far a screen's text passes its edges ("16 dots to the right and 8 dots below"); empty
// where it fits.
QString overflowOf(const Composition& composition)
{
    QStringList edges;
    if (composition.overflowRight > 0)
        edges << QStringLiteral("%1 dots to the right").arg(composition.overflowRight);
    if (composition.overflowBottom > 0)
        edges << QStringLiteral("%1 dots below").arg(composition.overflowBottom);
    return edges.join(QStringLiteral(" and "));
}

void reportOverflow(const Composition& composition, const PreviewOptions& options, const Page& page)
{
    // A label that scrolls shows all of its string.
    if (options.longMode == LongMode::Scroll)
        return;
    if (composition.overflowRight <= 0 && composition.overflowBottom <= 0 && !page.cut)
        return;
    const QString edges = overflowOf(composition);
    QString message = QStringLiteral("the %1 does not fit the %2x%3 screen: it overflows it by %4")
                          .arg(page.position ? QStringLiteral("string") : QStringLiteral("text"))
                          .arg(options.screenWidth)
                          .arg(options.screenHeight)
                          .arg(edges);
    // A string longer than any screen shows is read and drawn as far as its first bytes.
    if (page.cut) {
        message = (edges.isEmpty() ? QStringLiteral("the string") : message + u';')
            + QStringLiteral(" only its first %1 MiB are read and drawn, the rest is cut")
                  .arg(DrawnBytes / (1024 * 1024));
    }
    if (page.position)
        report(options.glyphs.inputs[page.source].name, *page.position, false, message);
    else
        warning(message);
}

QByteArray placeOf(const Input& input, SourcePosition position)
{
    return input.name + ':' + QByteArray::number(position.line) + ':'
        + QByteArray::number(position.column) + ":\n";
}

// The most screens one picture may hold: each takes at least its frame and a row of dots.
qint64 pictureLimit(const PreviewOptions& options)
{
    const qint64 least = options.screenWidth > 0
        ? qint64(options.screenHeight) * options.scale + 4 * options.scale
        : qint64(options.scale);
    return PictureSideLimit / std::max<qint64>(least, 1) + 1;
}

// The screens one below another in the PNG file that -o names; without a screen's size, the
// strings one below another on one.
// What labels a screen of a picture of several: its string's place ("menu.c:12"), in the
// half-width glyphs (a byte beyond ASCII of a name as a question mark).
PictureLabel labelOf(const Page& page, const GlyphOptions& options, const FontSource& ascii)
{
    const QByteArray text = page.position
        ? options.inputs[page.source].name + ':' + QByteArray::number(page.position->line)
        : QByteArray("<command-line>");
    PictureLabel label;
    for (const char byte : text) {
        const char32_t c = quint8(byte) >= 0x20 && quint8(byte) < 0x7F ? char32_t(byte) : U'?';
        if (std::optional<GlyphBitmap> dots = ascii.glyph(c, std::nullopt).bitmap)
            label.push_back(std::move(*dots));
    }
    return label;
}

// The name of the k-th picture that the screens of file are cut into: shots.png's shots-2.png.
QByteArray pageFileName(const QByteArray& file, int k)
{
    const qsizetype slash = file.lastIndexOf('/');
    const qsizetype dot = file.lastIndexOf('.');
    const QByteArray number = '-' + QByteArray::number(k);
    if (dot > slash + 1)
        return file.left(dot) + number + file.mid(dot);
    return file + number;
}

// A string's picture in a directory, named by its file and line ("src/ui/menu.c:12" is
// src_ui_menu.c-12.png; a second on the same line takes its column too), a text's by its number.
QByteArray pictureName(
    const Page& page, const GlyphOptions& options, int textNumber, QSet<QByteArray>& taken)
{
    QByteArray base;
    if (page.position) {
        for (const char byte : options.inputs[page.source].name) {
            const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
                || (byte >= '0' && byte <= '9') || byte == '.' || byte == '-' || byte == '_';
            base += kept ? byte : '_';
        }
        while (base.startsWith('.'))
            base[0] = '_';
        base += '-' + QByteArray::number(page.position->line);
    } else {
        base = "text-" + QByteArray::number(textNumber);
    }
    QByteArray name = base + ".png";
    if (taken.contains(name) && page.position)
        name = base + '-' + QByteArray::number(page.position->column) + ".png";
    for (int k = 2; taken.contains(name); ++k)
        name = base + '-' + QByteArray::number(k) + ".png";
    taken.insert(name);
    return name;
}

// A picture a screen in the directory, and index.html, which shows them all with their places
// and says which do not fit.
int writeDirectory(const std::vector<Page>& pages, const std::vector<Composition>& screens,
    const PreviewOptions& options)
{
    const QByteArray directory = *options.directory;
    const QString path = QString::fromUtf8(directory);
    if (!QFileInfo(path).isDir() && !QDir().mkdir(path)) {
        error(QStringLiteral("cannot make the directory %1: %2")
                  .arg(quoted(directory), systemError(errno)));
        return 1;
    }
    const QByteArray folder = directory.endsWith('/') ? directory : directory + '/';
    const bool framed = options.screenWidth > 0;
    QSet<QByteArray> taken { "index.html" };
    QByteArray index = pictureIndexHead("hzk16tool preview");
    int overflowing = 0;
    for (const Composition& screen : screens)
        overflowing += screen.overflowRight > 0 || screen.overflowBottom > 0 ? 1 : 0;
    index += "<h1>" + QByteArray::number(qint64(pages.size()))
        + (pages.size() == 1 ? " string" : " strings");
    if (framed) {
        index += " on the " + QByteArray::number(options.screenWidth) + 'x'
            + QByteArray::number(options.screenHeight) + " screen";
    }
    index += "</h1>\n";
    if (overflowing > 0)
        index += "<p>" + QByteArray::number(overflowing) + " of them do not fit.</p>\n";
    int textNumber = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Page& page = pages[i];
        if (!page.position)
            ++textNumber;
        const QByteArray name = pictureName(page, options.glyphs, textNumber, taken);
        const PictureSize size = pictureSize(screens[i], options.scale, framed);
        if (size.width > PictureSideLimit || size.height > PictureSideLimit) {
            error(QStringLiteral("the picture of the string at %1 would be %2 x %3 pixels, more "
                                 "than the %4 a side that hzk16tool draws; lower --scale or the "
                                 "screen's size")
                      .arg(QString::fromUtf8(placeOf(options.glyphs.inputs[page.source],
                          page.position.value_or(SourcePosition {}))
                                                 .chopped(2)))
                      .arg(size.width)
                      .arg(size.height)
                      .arg(PictureSideLimit));
            return 1;
        }
        OutputFile out;
        const QByteArray file = folder + name;
        QString reason;
        if (!openOutput(out, file))
            return 1;
        if (!writePicture(screens[i], options.scale, framed, out, &reason)) {
            if (!reason.isEmpty())
                error(reason);
            return 1;
        }
        if (!commitOutput(out, file))
            return 1;
        const QString place = page.position
            ? QString::fromUtf8(
                placeOf(options.glyphs.inputs[page.source], *page.position).chopped(2))
            : QStringLiteral("-t");
        const QString edges = overflowOf(screens[i]);
        index += edges.isEmpty() ? "<figure>" : "<figure class=\"overflow\">";
        index += "<img src=\"" + htmlEscaped(QString::fromUtf8(name)) + "\" width=\""
            + QByteArray::number(size.width) + "\" height=\"" + QByteArray::number(size.height)
            + "\" alt=\"" + htmlEscaped(QString::fromStdU32String(page.text)) + "\">";
        index += "<figcaption>" + htmlEscaped(place);
        if (!edges.isEmpty())
            index += "<br>overflows by " + htmlEscaped(edges);
        index += "</figcaption></figure>\n";
    }
    index += "</body>\n</html>\n";
    return writeOutput(folder + "index.html", index) ? 0 : 1;
}

int writePng(const std::vector<Page>& pages, const ShownGlyphs& shown, int lineHeight,
    const PreviewOptions& options, const FontSource& ascii, const PairKerning& kerning)
{
    const bool framed = options.screenWidth > 0;
    std::vector<Composition> screens;
    // Without a screen, the strings' lines one below another on one.
    Composer all(0, 0, lineHeight, true);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (framed || options.directory) {
            screens.push_back(screenOf(pages[i].text, shown, kerning, lineHeight, options));
            if (framed)
                reportOverflow(screens.back(), options, pages[i]);
            continue;
        }
        if (i > 0)
            all.addLineBreak();
        composeText(all, pages[i].text, shown, kerning);
    }
    if (options.directory)
        return writeDirectory(pages, screens, options);
    if (!framed)
        screens.push_back(all.finish());
    // Several screens, each labelled with the place of its string.
    std::vector<PictureLabel> labels;
    for (std::size_t i = 0; screens.size() > 1 && i < pages.size(); ++i)
        labels.push_back(labelOf(pages[i], options.glyphs, ascii));
    const PictureSize size = pictureSize(screens, options.scale, framed, labels);
    const bool fits = size.width <= PictureSideLimit && size.height <= PictureSideLimit;
    // Screens too many for one picture, each small enough, are cut into pictures of their own
    // (a file of them, not standard output).
    const bool eachFits
        = framed && pictureSize(screens.front(), options.scale, framed).width <= PictureSideLimit;
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    if (!fits && eachFits && screens.size() > 1 && options.glyphs.output) {
        std::size_t first = 0;
        while (first < screens.size()) {
            std::size_t end = first + 1;
            const auto height = [&](std::size_t stop) {
                return pictureSize(std::span(screens).subspan(first, stop - first), options.scale,
                    framed, std::span<const PictureLabel>(labels).subspan(first, stop - first))
                    .height;
            };
            if (height(end) > PictureSideLimit)
                break;
            while (end < screens.size() && height(end + 1) <= PictureSideLimit)
                ++end;
            parts.emplace_back(first, end);
            first = end;
            if (qint64(parts.size()) > MaxPictures)
                break;
        }
        if (first < screens.size() || qint64(parts.size()) > MaxPictures) {
            tooManyPictures();
            return 1;
        }
    } else if (!fits) {
        error(QStringLiteral("the picture would be %1 x %2 pixels, more than the %3 a side that "
                             "hzk16tool draws; lower --scale or the screen's size%4")
                  .arg(size.width)
                  .arg(size.height)
                  .arg(PictureSideLimit)
                  .arg(pages.size() > 1 ? QStringLiteral(", or draw fewer strings") : QString()));
        return 1;
    } else {
        parts.emplace_back(0, screens.size());
    }
    QByteArrayList written;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const auto [first, end] = parts[k];
        const std::optional<QByteArray> file = parts.size() == 1
            ? options.glyphs.output
            : std::optional<QByteArray>(pageFileName(*options.glyphs.output, int(k) + 1));
        OutputFile out;
        if (!openOutput(out, file))
            return 1;
        QString reason;
        const std::span<const PictureLabel> partLabels = labels.empty()
            ? std::span<const PictureLabel>()
            : std::span<const PictureLabel>(labels).subspan(first, end - first);
        if (!writePicture(std::span<const Composition>(screens).subspan(first, end - first),
                options.scale, framed, out, &reason, partLabels)
            && !reason.isEmpty()) {
            error(reason);
            return 1;
        }
        if (!commitOutput(out, file))
            return 1;
        if (file)
            written << *file;
    }
    if (parts.size() > 1) {
        print(stderr,
            "hzk16tool: note: the " + QByteArray::number(qint64(screens.size()))
                + " screens are cut into " + QByteArray::number(qint64(parts.size()))
                + " pictures: " + written.front() + " to " + written.back() + '\n');
    }
    return 0;
}

// An operand that names no file, as a text to draw was once given: says how a text is given now.
bool operandsNameFiles(const GlyphOptions& options)
{
    for (const Input& input : options.inputs) {
        if (input.isText || input.path.isEmpty() || ::access(input.path.constData(), F_OK) == 0
            || errno != ENOENT)
            continue;
        error(QStringLiteral("cannot read %1: %2").arg(quoted(input.path), systemError(ENOENT)));
        print(stderr,
            "hint: preview draws the strings of files; a text to draw is given with -t:\n"
            "hint:     hzk16tool preview -t "
                + textBytes(quoted(input.path)) + '\n');
        return false;
    }
    return true;
}

// A page's glyphs as the screen shows them, looked up as its characters first come, each through
// the one selection that subset writes from (its errors and warnings at the first use).
class StreamedGlyphs
{
public:
    StreamedGlyphs(const GlyphOptions& options, const FontSource& font, const FontSource& ascii,
        const CharacterUses& uses)
        : options(options)
        , font(font)
        , ascii(ascii)
        , uses(uses)
    {
        line = givenLine(font, options.form, options.faceLines);
    }

    void lookUp(const Page& page)
    {
        std::vector<CharacterUses::Use> wanted;
        for (const char32_t c : page.text) {
            if (c == U'\n' || looked.contains(c))
                continue;
            looked.insert(c);
            wanted.push_back(uses.firstUse(c).value_or(
                CharacterUses::Use { c, page.source, page.position.value_or(SourcePosition {}) }));
        }
        if (wanted.empty())
            return;
        const GlyphSelection selection = selectGlyphs(
            wanted, font, options.missing, &ascii, options.gb2312Only, options.form, options.depth);
        reportDiagnostics(options, selection.diagnostics);
        failed = failed || selection.failed;
        if (line) {
            shown.insert(shownGlyphs(selection, options, *line, tftSpaces));
            return;
        }
        for (const std::vector<SelectedGlyph>* glyphs : { &selection.ascii, &selection.glyphs }) {
            for (const SelectedGlyph& glyph : *glyphs) {
                boxes.take(*glyph.inked);
                unplaced.push_back(glyph);
            }
        }
    }

    // Whether the glyphs can be drawn as they are looked up: not where their line is made by all
    // their boxes, which are known once every page has been looked up.
    bool placedAtOnce() const { return line.has_value(); }
    // The glyphs looked up, placed on the line of all their boxes.
    void place()
    {
        if (line)
            return;
        line = lineOfBoxes(boxes, font);
        GlyphSelection all;
        all.glyphs = std::move(unplaced);
        shown.insert(shownGlyphs(all, options, *line, tftSpaces));
        unplaced.clear();
    }

    ShownGlyphs shown;
    bool failed = false;
    // Whether spaces are drawn as TFT_eSPI draws them.
    bool tftSpaces = false;
    // The line, once known.
    std::optional<GlyphLine> line;

private:
    const GlyphOptions& options;
    const FontSource& font;
    const FontSource& ascii;
    const CharacterUses& uses;
    QSet<char32_t> looked;
    GlyphLineOfBoxes boxes;
    std::vector<SelectedGlyph> unplaced;
};

// Each screen on the terminal as soon as its string has been read, its place above it.
int drawOnTerminal(const PreviewOptions& preview)
{
    const GlyphOptions& options = preview.glyphs;
    const std::optional<Fonts> fonts = loadFonts(options);
    if (!fonts)
        return 1;
    const FontSource& font = *fonts->font;
    OutputFile out;
    if (!openOutput(out, std::nullopt))
        return 1;
    CharacterUses uses;
    StreamedGlyphs glyphs(options, font, *fonts->ascii, uses);
    glyphs.tftSpaces = drawnByTftEspi(preview.format);
    // A label of dots ends a string it cuts with full stops: their glyph is drawn too.
    if (preview.longMode == LongMode::Dot)
        glyphs.lookUp(Page { 0, std::nullopt, U".", false });
    const bool framed = preview.screenWidth > 0;
    bool written = true;
    qint64 drawn = 0;
    PairKerning kerning;
    const auto draw = [&](const Page& page) {
        glyphs.lookUp(page);
        if (page.position)
            written = written && out.write(placeOf(options.inputs[page.source], *page.position));
        const Composition composition
            = screenOf(page.text, glyphs.shown, kerning, glyphs.line->height(), preview);
        reportOverflow(composition, preview, page);
        written = written && writeTerminalPicture(composition, framed, out);
        ++drawn;
    };
    // The kerning of a font of every character drawn, and the line its glyphs' boxes make, are
    // known once all have been read: where the glyphs are kerned or so lined, the screens are
    // drawn then.
    const bool kerned = formatTable()[std::size_t(preview.format)].kerns && options.kerning
        && (font.hasKerning() || fonts->ascii->hasKerning());
    const bool deferred = kerned || !glyphs.placedAtOnce();
    Pages pages(options, deferred ? std::function<void(const Page&)>() : draw);
    InputStrings strings(
        options, [&pages](const InputStrings::String& string) { pages.take(string); });
    strings.byteLimit = DrawnBytes;
    strings.carriageReturnBreaks = breaksAtCarriageReturn(preview.format);
    const bool scanned = scanInputs(options, uses, &strings);
    pages.finish();
    if (deferred) {
        for (const Page& page : pages.pages)
            glyphs.lookUp(page);
        glyphs.place();
        kerning = shownKerning(glyphs.shown, preview, font, *fonts->ascii, fonts->asciiFromFont);
        for (const Page& page : pages.pages)
            draw(page);
    }
    if (scanned && drawn == 0) {
        error(
            QStringLiteral("no string to draw: the C files' literals hold no character beyond "
                           "ASCII, and the other inputs are empty (--all-text draws every line)"));
        return 1;
    }
    return commitOutput(out, std::nullopt) && written && scanned && !glyphs.failed ? 0 : 1;
}

} // namespace

int runPreview(Arguments& arguments, const CommandEntry& command)
{
    PreviewOptions preview;
    if (const std::optional<int> status = readOptions(arguments, command, preview))
        return *status;
    GlyphOptions& options = preview.glyphs;
    if (options.inputs.empty())
        return usageError(noInputProblem(), &command);
    // A format that places each glyph by the face's own metrics orders the dots itself.
    if (const std::optional<QString> problem = glyphsToMeasureIn(preview.format))
        return usageError(*problem, &command);
    if (const std::optional<QString> problem = takeFormatNeeds(options, preview.format, true))
        return usageError(*problem, &command);
    if (!operandsNameFiles(options))
        return 1;
    // Without a screen, the named controller's usual panel.
    takeDisplayPanel(options, &preview.screenWidth, &preview.screenHeight, "drawn");
    // The strings' characters, each once, through the same scanning and selection as subset's: on
    // the terminal a screen at a time as the strings are read, in a picture all at once.
    options.ascii = true;
    if (!options.output && !preview.directory)
        return drawOnTerminal(preview);
    Pages pages(options, {},
        preview.directory ? MaxStringsInDirectory : pictureLimit(preview) * MaxPictures);
    InputStrings strings(
        options, [&pages](const InputStrings::String& string) { pages.take(string); });
    // Past the screens a picture can hold, the rest of the input is not read.
    strings.stop = [&pages] { return pages.full(); };
    strings.byteLimit = DrawnBytes;
    strings.carriageReturnBreaks = breaksAtCarriageReturn(preview.format);
    const std::optional<SelectedGlyphs> glyphs = selectFromInputs(options, &strings);
    if (!glyphs)
        return 1;
    if (pages.pages.empty()) {
        error(
            QStringLiteral("no string to draw: the C files' literals hold no character beyond "
                           "ASCII, and the other inputs are empty (--all-text draws every line)"));
        return 1;
    }
    if (pages.full()) {
        if (preview.directory) {
            error(QStringLiteral("more than %1 strings to draw, a picture each; draw fewer")
                      .arg(MaxStringsInDirectory));
        } else {
            tooManyPictures();
        }
        return 1;
    }
    const GlyphLine line
        = lineOf(glyphs->selection, *glyphs->font, options.form, options.faceLines);
    const bool tftSpaces = drawnByTftEspi(preview.format);
    ShownGlyphs shown = shownGlyphs(glyphs->selection, options, line, tftSpaces);
    if (preview.longMode == LongMode::Dot && !shown.contains(U'.')) {
        const GlyphSelection dot
            = selectGlyphs({ CharacterUses::Use { U'.', 0, {} } }, *glyphs->font, options.missing,
                glyphs->ascii.get(), options.gb2312Only, options.form, options.depth);
        reportDiagnostics(options, dot.diagnostics);
        if (dot.failed)
            return 1;
        shown.insert(shownGlyphs(dot, options, line, tftSpaces));
    }
    return writePng(pages.pages, shown, line.height(), preview, *glyphs->ascii,
        shownKerning(shown, preview, *glyphs->font, *glyphs->ascii, glyphs->asciiFromFont));
}
