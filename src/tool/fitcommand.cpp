// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "commandline.h"
#include "commands.h"
#include "inputstrings.h"

#include "common/bytestext.h"
#include "common/escapedbytes.h"
#include "scan/printfformats.h"
#include "strings/linebreaks.h"

#include <QHash>

#include <cwchar>
#include <limits>

namespace
{

// What fit takes beside the options it shares: the screen, and whether strings that do not fit
// are warnings alone.
struct FitOptions {
    GlyphOptions glyphs;
    int screenWidth = 0;
    int screenHeight = 0;
    bool warnOnly = false;
    // Whether lines wrap at the screen's width (--wrap), and how a label shows a long string.
    bool wrap = false;
    LongMode longMode = LongMode::None;
    FormatId format = FormatId::C;
    const GlyphOptions& shared() const { return glyphs; }

    bool take(const ReadArgument& argument, QString* wrong)
    {
        if (argument.option == OptionId::Format)
            return takeFormat(argument.value, &format, wrong);
        if (argument.option == OptionId::Screen)
            return takeScreen(argument.value, &screenWidth, &screenHeight, wrong);
        if (argument.option == OptionId::WarnOnly) {
            warnOnly = true;
            return true;
        }
        if (argument.option == OptionId::LongMode) {
            if (!takeLongMode(argument.value, &longMode, wrong))
                return false;
            wrap = wrapsLines(longMode);
            return true;
        }
        if (argument.option == OptionId::Wrap) {
            wrap = true;
            return true;
        }
        return *glyphs.takeShared(argument, wrong);
    }
};

// How a format's library measures a line of text: by its glyphs' advances (LVGL, the readers of
// BDF, a cell's firmware); as u8g2's u8g2_GetUTF8Width(), the last glyph by the right edge of its
// ink where it has ink; or as TFT_eSPI's textWidth(), each space (ascent + descent) * 2 / 7 wide,
// a first glyph that reaches left of its pen that much wider, the last by the right edge of its
// ink.
enum class LineRule { Advances, U8g2, TftEspi };

LineRule lineRuleOf(FormatId format)
{
    return format == FormatId::U8g2 ? LineRule::U8g2
        : drawnByTftEspi(format)    ? LineRule::TftEspi
                                    : LineRule::Advances;
}

// A string of the inputs no wider and with no more lines than the screen holds: measured with the
// glyphs subset would write, whole. A string that holds a character without a glyph cannot be
// measured; the error names the character at its place, the first time it is used.
class Measure
{
public:
    Measure(const FitOptions& options, const FontSource& font, const FontSource& ascii,
        const CharacterUses& uses)
        : options(options)
        , font(font)
        , ascii(ascii)
        , uses(uses)
        , rule(lineRuleOf(options.format))
    {
        if (const std::optional<GlyphLine> line
            = givenLine(font, options.glyphs.form, options.glyphs.faceLines))
            takeLine(*line);
        else
            m_deferred = true;
    }

    void measure(const InputStrings::String& string);
    // With the kerning of a font of every character the inputs use, or the line their glyphs'
    // boxes make, which are known once they have all been read, each string is kept until then
    // and measured in finish().
    void deferUntilRead() { m_deferred = true; }
    void finish(const Fonts& fonts);

    int strings = 0;
    int tooLarge = 0;
    int unmeasured = 0;
    bool failed = false;

private:
    // Quietly, without a word of what the selection says, and -1 where the font has no glyph of
    // it (a conversion may never print it).
    int widthOf(char32_t c, const InputStrings::String& string, bool quiet = false);
    // A printf format as it may be printed: each conversion as many of its widest glyph as it
    // prints at most, and what cannot be known (%s) left out, named in unknown; where the string
    // is no format, null. What it points to holds until the next string's.
    const std::u32string* formattedOf(const InputStrings::String& string, QStringList* unknown);
    // Of a conversion's characters, the one whose glyph is widest (0 where none has one), found
    // once for each kind of conversion.
    char32_t widestOf(std::u32string_view characters, const InputStrings::String& string);
    void measureNow(const InputStrings::String& string);
    void takeLine(const GlyphLine& line)
    {
        screenLines = options.screenHeight / line.height();
        spaceWidth = tftSpaceWidth(line);
    }
    // The width of the line of the string's characters from begin to end, by the format's rule,
    // its line breaks left out, and with hanging, its spaces at the end too.
    int lineWidthOf(const std::u32string& text, std::size_t begin, std::size_t end, bool hanging);
    // Where a glyph's ink reaches, from its pen: its left and right edges (both 0 for no ink).
    struct Ink {
        qint16 left = 0;
        qint16 right = 0;
    };
    Ink inkOf(char32_t c) const { return c < 0x10000 ? planeInks[c] : inks.value(c); }

    const FitOptions& options;
    const FontSource& font;
    const FontSource& ascii;
    // Where each character is first used, which its errors name.
    const CharacterUses& uses;
    const LineRule rule;
    int screenLines = 0;
    // TFT_eSPI's space, from the line's ascent and descent.
    int spaceWidth = 0;
    // Where each glyph's ink reaches, where the rule asks (the Basic Multilingual Plane in a table,
    // the rest in a hash).
    std::vector<Ink> planeInks = std::vector<Ink>(rule == LineRule::Advances ? 0 : 0x10000);
    QHash<char32_t, Ink> inks;
    // The boxes of the glyphs looked up, where they make the line.
    GlyphLineOfBoxes boxes;
    // The width of each character's glyph once looked up, Unknown before (the Basic Multilingual
    // Plane in a table; the rest in a hash).
    static constexpr int Unknown = -2;
    std::vector<int> planeWidths = std::vector<int>(0x10000, Unknown);
    QHash<char32_t, int> widths;
    // Where kerned: each glyph's advance in sixteenths of a dot, and the kerning of each pair.
    QHash<char32_t, int> advances16;
    // The advance of each character of the string being measured, where lines wrap.
    std::vector<int> advances;
    PairKerning kerning;
    bool m_deferred = false;
    std::vector<InputStrings::String> kept;
    // The string formatted, and its conversions, their room kept for the next.
    std::u32string formatted;
    std::vector<FormatConversion> conversions;
    // The widest character of each kind of conversion's characters, by where they stand.
    std::vector<std::pair<const char32_t*, char32_t>> widestOfKind;
    // The message of a string too large, its room kept for the next.
    std::string message;
};

// The advance of a character's glyph, as the format places it: through the one selection of
// glyphs that subset writes from (its errors and warnings told at the character's first use);
// -1 for a character without one.
int Measure::widthOf(char32_t c, const InputStrings::String& string, bool quiet)
{
    if (c < 0x10000 && planeWidths[c] != Unknown)
        return planeWidths[c];
    if (const auto known = widths.constFind(c); known != widths.cend())
        return *known;
    const std::vector<CharacterUses::Use> use { uses.firstUse(c).value_or(
        CharacterUses::Use { c, string.source, string.position }) };
    const GlyphSelection selected = selectGlyphs(
        use, font, MissingGlyphs::Error, &ascii, false, options.glyphs.form, options.glyphs.depth);
    const std::vector<SelectedGlyph>& glyphs = c < 0x80 ? selected.ascii : selected.glyphs;
    // A character that no glyph is asked for (DEL) takes no room.
    const int width = !glyphs.empty() ? glyphs.front().advance() : selected.failed ? -1 : 0;
    // Asked quietly, a character without a glyph is told of at its own use, if it has one.
    if (quiet && width < 0)
        return width;
    if (!quiet) {
        reportDiagnostics(options.glyphs, selected.diagnostics);
        failed = failed || selected.failed;
    }
    if (m_deferred && !glyphs.empty() && glyphs.front().inked) {
        advances16.insert(c, glyphs.front().inked->advance16);
        boxes.take(*glyphs.front().inked);
    }
    if (rule != LineRule::Advances && !glyphs.empty() && glyphs.front().inked) {
        const InkedGlyph& inked = *glyphs.front().inked;
        const Ink ink = inked.ink.isBlank()
            ? Ink {}
            : Ink { qint16(inked.left), qint16(inked.left + inked.ink.width()) };
        if (c < 0x10000)
            planeInks[c] = ink;
        else
            inks.insert(c, ink);
    }
    if (c < 0x10000)
        planeWidths[c] = width;
    else
        widths.insert(c, width);
    return width;
}

void Measure::measure(const InputStrings::String& string)
{
    if (string.text.empty())
        return;
    if (m_deferred)
        kept.push_back(string);
    else
        measureNow(string);
}

void Measure::finish(const Fonts& fonts)
{
    if (!m_deferred)
        return;
    // The characters a font of the inputs holds: those found, and the strings' ASCII ones.
    std::vector<char32_t> characters;
    std::vector<bool> ascii(0x80);
    for (const CharacterUses::Use& use : uses.uses())
        characters.push_back(use.character);
    for (const InputStrings::String& string : kept) {
        for (const char32_t c : string.text) {
            if (c < 0x80 && !ascii[c] && !uses.firstUse(c)) {
                ascii[c] = true;
                characters.push_back(c);
            }
        }
    }
    if (formatTable()[std::size_t(options.format)].kerns && options.glyphs.kerning)
        kerning = lvglPairKerning(*fonts.font, fonts.ascii.get(), fonts.asciiFromFont, characters);
    if (!givenLine(font, options.glyphs.form, options.glyphs.faceLines)) {
        // Every glyph looked up, in the order the strings are measured in, for the line of them
        // all.
        for (const InputStrings::String& string : kept) {
            QStringList unknown;
            const std::u32string* formatted = formattedOf(string, &unknown);
            for (const char32_t c : formatted ? *formatted : string.text) {
                if (c != u'\n')
                    widthOf(c, string);
            }
        }
        takeLine(lineOfBoxes(boxes, font));
    }
    for (const InputStrings::String& string : kept)
        measureNow(string);
    kept.clear();
}

// The string as a message shows it: its first characters, a line break as \n.
constexpr std::size_t Shown = 40;

void appendShown(std::string& bytes, const std::u32string& text)
{
    // Written into room for the most it takes, then cut to what it took.
    const std::size_t from = bytes.size();
    bytes.resize(from + 4 * Shown + 3);
    char* out = bytes.data() + from;
    for (std::size_t i = 0; i < text.size() && i <= Shown; ++i) {
        if (i == Shown) {
            out += utf8Encoded(U'…', out);
            break;
        }
        const char32_t c = text[i];
        if (c == u'\n') {
            *out++ = '\\';
            *out++ = 'n';
            continue;
        }
        const bool scalar = c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF);
        out += utf8Encoded(scalar ? c : U'\uFFFD', out);
    }
    bytes.resize(std::size_t(out - bytes.data()));
}

// Whether the text holds a per cent sign: searched as wide characters, which the C library
// searches many at a time, where they are as wide as char32_t.
bool holdsPercent(const std::u32string& text)
{
    if constexpr (sizeof(wchar_t) == sizeof(char32_t)) {
        return std::wmemchr(reinterpret_cast<const wchar_t*>(text.data()), L'%', text.size())
            != nullptr;
    }
    return text.find(U'%') != std::u32string::npos;
}

// What a format prints that cannot be measured, as its messages name it.
QString besidesOf(const QStringList& unknown)
{
    return unknown.isEmpty()
        ? QString()
        : QStringLiteral(" besides %1").arg(unknown.join(QStringLiteral(", ")));
}

QString shownText(const std::u32string& text)
{
    std::string shown;
    appendShown(shown, text);
    return QString::fromStdString(shown);
}

char32_t Measure::widestOf(std::u32string_view characters, const InputStrings::String& string)
{
    // A glyph's width, once known, stays.
    for (const auto& [kind, c] : widestOfKind) {
        if (kind == characters.data())
            return c;
    }
    char32_t found = 0;
    int most = -1;
    for (const char32_t c : characters) {
        if (const int width = widthOf(c, string, true); width > most) {
            most = width;
            found = c;
        }
    }
    widestOfKind.emplace_back(characters.data(), found);
    return found;
}

int Measure::lineWidthOf(
    const std::u32string& text, std::size_t begin, std::size_t end, bool hanging)
{
    if (rule == LineRule::Advances)
        return lineWidth(text, advances, begin, end);
    while (end > begin && (text[end - 1] == u'\n' || (hanging && isBreakingSpace(text[end - 1]))))
        --end;
    long long width = 0;
    for (std::size_t i = begin; i < end; ++i)
        width += advances[i];
    if (end == begin)
        return 0;
    // The last glyph by where its ink ends (a space has none: its advance stands).
    if (const Ink last = inkOf(text[end - 1]);
        last.right != last.left && !(rule == LineRule::TftEspi && text[end - 1] == u' '))
        width += last.right - advances[end - 1];
    if (rule == LineRule::TftEspi && text[begin] != u' ' && inkOf(text[begin]).left < 0)
        width -= inkOf(text[begin]).left;
    return int(std::min<long long>(width, std::numeric_limits<int>::max()));
}

const std::u32string* Measure::formattedOf(const InputStrings::String& string, QStringList* unknown)
{
    // Most strings hold no per cent sign at all.
    if (!holdsPercent(string.text))
        return nullptr;
    printfConversions(string.text, &conversions);
    if (conversions.empty())
        return nullptr;
    formatted.clear();
    std::size_t from = 0;
    for (const FormatConversion& conversion : conversions) {
        formatted.append(string.text, from, conversion.begin - from);
        from = conversion.end;
        const char32_t widest = widestOf(conversion.characters, string);
        if (!conversion.known || widest == 0) {
            *unknown << QString::fromUcs4(string.text.data() + conversion.begin,
                qsizetype(conversion.end - conversion.begin));
            continue;
        }
        formatted.append(std::size_t(conversion.count), widest);
    }
    formatted.append(string.text, from);
    return &formatted;
}

void Measure::measureNow(const InputStrings::String& string)
{
    QStringList unknown;
    const std::u32string* formatted = formattedOf(string, &unknown);
    const bool format = formatted != nullptr;
    const std::u32string& text = format ? *formatted : string.text;
    int widest = 0;
    int width = 0;
    int lines = 1;
    bool measured = true;
    const int* known = planeWidths.data();
    const bool wrap = options.wrap;
    // The advance of each character, where lines wrap or are measured by a rule of their own.
    const bool each = wrap || rule != LineRule::Advances;
    if (each)
        advances.clear();
    // Most strings are measured by their advances alone, a glyph's looked up once.
    const bool plain = !each && kerning.isEmpty() && rule != LineRule::TftEspi;
    for (std::size_t i = 0; plain && i < text.size(); ++i) {
        const char32_t c = text[i];
        int glyphWidth = c < 0x10000 ? known[c] : Unknown;
        if (glyphWidth < 0 && c == u'\n') {
            widest = std::max(widest, width);
            ++lines;
            width = 0;
            continue;
        }
        if (glyphWidth == Unknown)
            glyphWidth = widthOf(c, string);
        if (glyphWidth < 0)
            measured = false;
        else
            width += glyphWidth;
    }
    for (std::size_t i = 0; !plain && i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == u'\n') {
            widest = std::max(widest, width);
            ++lines;
            width = 0;
            if (each)
                advances.push_back(0);
            continue;
        }
        int glyphWidth = c < 0x10000 ? known[c] : Unknown;
        if (glyphWidth == Unknown)
            glyphWidth = widthOf(c, string);
        if (glyphWidth < 0) {
            measured = false;
            if (each)
                advances.push_back(0);
            continue;
        }
        if (rule == LineRule::TftEspi && c == u' ')
            glyphWidth = spaceWidth;
        // A kerned pair: LVGL rounds the advance and the kerning together.
        if (!kerning.isEmpty() && i + 1 < text.size()) {
            if (const auto pair = kerning.constFind(kerningPair(c, text[i + 1]));
                pair != kerning.cend())
                glyphWidth = kernedAdvance(advances16.value(c), *pair);
        }
        width += glyphWidth;
        if (each)
            advances.push_back(glyphWidth);
    }
    widest = std::max(widest, width);
    // Each line by the format's rule.
    if (each && !wrap && measured && rule != LineRule::Advances) {
        widest = 0;
        std::size_t begin = 0;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == u'\n') {
                widest = std::max(widest, lineWidthOf(text, begin, i, false));
                begin = i + 1;
            }
        }
    }
    // Wrapped, the lines as the label breaks them, each as wide as its glyphs but the spaces
    // that hang at its end.
    if (wrap && measured) {
        const std::vector<std::size_t> starts = wrapLines(text, advances, options.screenWidth);
        lines = int(starts.size()) + 1;
        widest = 0;
        std::size_t begin = 0;
        for (std::size_t line = 0; line <= starts.size(); ++line) {
            const std::size_t end = line < starts.size() ? starts[line] : text.size();
            widest = std::max(widest, lineWidthOf(text, begin, end, true));
            begin = end;
        }
    }
    ++strings;
    if (!measured) {
        ++unmeasured;
        return;
    }
    // A label that scrolls shows all of its string.
    if (options.longMode == LongMode::Scroll)
        return;
    if (widest <= options.screenWidth && lines <= screenLines) {
        if (!unknown.isEmpty()) {
            note(options.glyphs.inputs[string.source].name, string.position,
                QStringLiteral("\"%1\" is %2 dots wide%3, which cannot be measured before it is "
                               "printed")
                    .arg(shownText(string.text), QString::number(widest), besidesOf(unknown)));
        }
        return;
    }
    const bool wide = widest > options.screenWidth;
    const bool tall = lines > screenLines;
    const bool dotless
        = tall && options.longMode == LongMode::Dot && widthOf(u'.', string, true) < 0;
    if (dotless) {
        failed = true;
        report(options.glyphs.inputs[string.source].name, string.position, true,
            QStringLiteral("\"%1\" is cut with \"...\", but the font has no glyph of '.'")
                .arg(shownText(string.text)));
    }
    // Written straight into its bytes: a large input may have many.
    std::string& m = message;
    m.clear();
    m += '"';
    appendShown(m, string.text);
    m += "\" ";
    if (wide) {
        // A format's conversions at their widest make it up to that wide; what cannot be known
        // makes it wider still.
        m += !format ? "is " : unknown.isEmpty() ? "is up to " : "is at least ";
        appendDecimal(m, widest);
        m += " dots wide";
        if (!unknown.isEmpty())
            m += besidesOf(unknown).toStdString();
        m += ", ";
        appendDecimal(m, widest - options.screenWidth);
        m += " more than the screen's ";
        appendDecimal(m, options.screenWidth);
    }
    if (tall) {
        if (wide)
            m += " and ";
        m += wrap ? "wraps to " : "has ";
        appendDecimal(m, lines);
        m += lines == 1 ? " line, " : " lines, ";
        appendDecimal(m, lines - screenLines);
        m += " more than the screen's ";
        appendDecimal(m, screenLines);
        // What the label shows of it instead.
        if (options.longMode == LongMode::Clip)
            m += ", which the label cuts off";
        if (options.longMode == LongMode::Dot)
            m += ", which the label leaves out after \"...\"";
    }
    ++tooLarge;
    report(options.glyphs.inputs[string.source].name, string.position, false, m);
}

} // namespace

int runFit(Arguments& arguments, const CommandEntry& command, FitOfFont* font)
{
    FitOptions options;
    if (const std::optional<int> status = readOptions(arguments, command, options))
        return *status;
    GlyphOptions& glyphs = options.glyphs;
    takeDisplayPanel(glyphs, &options.screenWidth, &options.screenHeight, "measured");
    if (options.screenWidth == 0)
        return usageError(
            QStringLiteral("fit needs a screen: --screen WxH, or --display"), &command);
    if (glyphs.inputs.empty())
        return usageError(noInputProblem(), &command);
    if (const std::optional<QString> problem = glyphsToMeasureIn(options.format))
        return usageError(*problem, &command);
    if (const std::optional<QString> problem = takeFormatNeeds(glyphs, options.format, true))
        return usageError(*problem, &command);
    const std::optional<Fonts> fonts = loadFonts(glyphs);
    if (!fonts)
        return 1;
    // A large input may have a message for each of its strings.
    MessageBuffer messages;
    CharacterUses uses;
    Measure measure(options, *fonts->font, *fonts->ascii, uses);
    if (formatTable()[std::size_t(options.format)].kerns && glyphs.kerning
        && (fonts->font->hasKerning() || fonts->ascii->hasKerning()))
        measure.deferUntilRead();
    InputStrings strings(
        glyphs, [&measure](const InputStrings::String& string) { measure.measure(string); });
    strings.carriageReturnBreaks = breaksAtCarriageReturn(options.format);
    const bool scanned = scanInputs(glyphs, uses, &strings);
    measure.finish(*fonts);
    // Measured for a font of a build, the count is the font's.
    QString summary
        = QStringLiteral("hzk16tool: %1%2 of %3 %4 not fit the %5x%6 screen")
              .arg(font ? QStringLiteral("the font %1: ").arg(QString::fromUtf8(font->name))
                        : QString())
              .arg(measure.tooLarge)
              .arg(measure.strings)
              .arg(measure.strings == 1 ? QStringLiteral("string does")
                                        : QStringLiteral("strings do"))
              .arg(options.screenWidth)
              .arg(options.screenHeight);
    if (measure.unmeasured > 0) {
        summary += QStringLiteral(", and %1 could not be measured: %2 a character without a glyph")
                       .arg(measure.unmeasured)
                       .arg(measure.unmeasured == 1 ? QStringLiteral("it holds")
                                                    : QStringLiteral("each holds"));
    }
    print(stderr, (summary + u'\n').toUtf8());
    if (font)
        font->tooLarge = measure.tooLarge;
    if (!scanned || measure.failed)
        return 1;
    return measure.tooLarge > 0 && !options.warnOnly ? 1 : 0;
}
