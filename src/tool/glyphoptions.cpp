// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "glyphoptions.h"

#include "outputs.h"
#include "reports.h"

#include "common/bytestext.h"
#include "common/charactersets.h"
#include "common/escapedbytes.h"
#include "common/hexdigit.h"
#include "font/fontimage.h"

#include <QRegularExpression>

std::optional<bool> GlyphOptions::takeShared(const ReadArgument& argument, QString* wrong)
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
        if (value.isEmpty()) {
            *wrong = QStringLiteral("an empty argument names no file (- is standard input)");
            return false;
        }
        if (value == "-")
            addInput(Input { "<stdin>", {}, {}, false });
        else
            addInput(Input { value, value, {}, false });
        return true;
    }
    switch (*argument.option) {
    case OptionId::Text:
        addInput(Input { "<command-line>", {}, value, true });
        return true;
    case OptionId::Range:
        return takeRange(value, wrong);
    case OptionId::CharacterSet:
        return takeCharacterSet(value, wrong);
    case OptionId::CharsetFile:
        return takeCharsetFile(value, wrong);
    case OptionId::Glyphs:
        addInput(Input { "--glyphs", {}, value, true, true });
        return true;
    case OptionId::AllText:
        allText = true;
        return true;
    case OptionId::Encoding:
        return takeEncoding(value, wrong);
    case OptionId::ExecCharset:
        return takeCharset(value, wrong);
    case OptionId::Output:
        // -o - is standard output, as the default.
        if (value == "-") {
            output.reset();
            standardOutputNamed = true;
            return true;
        }
        if (namesDirectory(value)) {
            *wrong = QStringLiteral("the output '%1' names a directory: name a file in it")
                         .arg(bytesText(value));
            return false;
        }
        standardOutputNamed = false;
        return file(&output);
    case OptionId::Font:
        if (font) {
            std::optional<QByteArray> another;
            if (!file(&another))
                return false;
            moreFonts << *another;
            moreFaceOptions.emplace_back();
            return true;
        }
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
    case OptionId::Size:
        return moreFonts.isEmpty() ? takeSize(value, wrong)
                                   : takeSize(value, &moreFaceOptions.back().size, wrong);
    case OptionId::FaceIndex:
        return takeNumber(argument, 0, 1000,
            moreFonts.isEmpty() ? &faceIndex : &moreFaceOptions.back().faceIndex.emplace(), wrong);
    case OptionId::AutohintOff:
        hinting = FreetypeFont::Options::Hinting::AutohintOff;
        return true;
    case OptionId::AutohintStrong:
        hinting = FreetypeFont::Options::Hinting::AutohintStrong;
        return true;
    case OptionId::NoCompress:
        compress = false;
        return true;
    case OptionId::NoPrefilter:
        prefilter = false;
        return true;
    case OptionId::Keys:
        if (value.isEmpty() || value.startsWith('.') || value.endsWith('.')
            || value.contains("..")) {
            *wrong = QStringLiteral("--keys: '%1' is no dotted path of keys").arg(bytesText(value));
            return false;
        }
        keys << value;
        return true;
    case OptionId::SkipCall: {
        static const QRegularExpression name(
            QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(?:(?:\\.|::|->)[A-Za-z_][A-Za-z0-9_]*)*$"));
        if (!name.match(QString::fromUtf8(value)).hasMatch()) {
            *wrong = QStringLiteral("--skip-call: '%1' is no name of a function or macro")
                         .arg(bytesText(value));
            return false;
        }
        skipCalls << value;
        return true;
    }
    case OptionId::Depfile:
        return file(&depfile);
    case OptionId::NoKerning:
        kerning = false;
        return true;
    case OptionId::LineMetrics:
        if (value == "glyphs" || value == "face") {
            faceLines = value == "face";
            return true;
        }
        *wrong
            = QStringLiteral("--line-metrics takes glyphs or face, not '%1'").arg(bytesText(value));
        return false;
    case OptionId::Bpp:
        if (const std::optional<int> bits = wholeNumber(value);
            bits && (*bits == 1 || *bits == 2 || *bits == 3 || *bits == 4 || *bits == 8)) {
            depth = *bits;
            return true;
        }
        *wrong = QStringLiteral("--bpp takes 1, 2, 3, 4 or 8 bits a pixel, not '%1'")
                     .arg(bytesText(value));
        return false;
    case OptionId::FirstZone:
        return takeNumber(argument, 1, ZoneCells, &firstZone, wrong);
    case OptionId::FontOrder:
        if (value == "rows" || value == "columns") {
            fontColumns = value == "columns";
            return true;
        }
        *wrong = QStringLiteral("unknown order '%1' (rows or columns)").arg(bytesText(value));
        return false;
    case OptionId::Project:
        // A project's font is read before the options are (runProjectFont()): only its help is
        // left to come.
        return true;
    default:
        return std::nullopt;
    }
}

namespace
{

// A code point in decimal or, after 0x, hexadecimal.
std::optional<char32_t> codePointIn(QByteArrayView text)
{
    const bool hexadecimal = text.startsWith("0x") || text.startsWith("0X");
    const QByteArrayView digits = hexadecimal ? text.sliced(2) : text;
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    char32_t value = 0;
    for (const char c : digits) {
        const int digit = hexadecimal ? hexDigitValue(quint8(c))
            : c >= '0' && c <= '9'    ? c - '0'
                                      : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * (hexadecimal ? 16 : 10) + char32_t(digit);
    }
    return value;
}

} // namespace

Input& GlyphOptions::addInput(Input input)
{
    auto at = inputs.end();
    if (!input.isCharacterSet) {
        at = std::find_if(
            inputs.begin(), inputs.end(), [](const Input& each) { return each.isCharacterSet; });
    }
    lastAdded = std::size_t(at - inputs.begin());
    return *inputs.insert(at, std::move(input));
}

namespace
{

QByteArray textOf(const std::vector<char32_t>& characters)
{
    QByteArray text;
    text.reserve(qsizetype(characters.size()) * 3);
    for (char32_t c : characters)
        appendUtf8(text, c);
    return text;
}

} // namespace

bool GlyphOptions::takeCharacterSet(const QByteArray& value, QString* wrong)
{
    const std::optional<CharacterSet> set = characterSetNamed(value);
    if (!set) {
        *wrong = QStringLiteral("--charset: unknown set '%1' (%2)")
                     .arg(bytesText(value), QString::fromUtf8(characterSetNames().join(", ")));
        return false;
    }
    const std::vector<char32_t> characters = charactersOf(*set);
    Input input { "--charset " + value, {}, textOf(characters), true, true };
    input.isCharacterSet = true;
    input.setSize = qsizetype(characters.size());
    addInput(std::move(input));
    return true;
}

bool GlyphOptions::takeCharsetFile(const QByteArray& value, QString* wrong)
{
    if (value.isEmpty()) {
        *wrong = QStringLiteral("option '--charset-file' needs a file");
        return false;
    }
    // Read with the inputs, its faults at their lines.
    Input input { value, value, {}, false, true };
    input.isCharacterSet = true;
    input.isCharsetFile = true;
    addInput(std::move(input));
    return true;
}

bool GlyphOptions::takeRange(const QByteArray& value, QString* wrong)
{
    QByteArray text;
    for (const QByteArray& item : value.split(',')) {
        const QByteArray trimmed = item.trimmed();
        const qsizetype dash = trimmed.indexOf('-');
        const std::optional<char32_t> first
            = codePointIn(dash < 0 ? QByteArrayView(trimmed) : QByteArrayView(trimmed).first(dash));
        const std::optional<char32_t> last
            = dash < 0 ? first : codePointIn(QByteArrayView(trimmed).sliced(dash + 1));
        if (!first || !last) {
            *wrong = QStringLiteral("--range: '%1' is no code point and no range of them (0x4E00, "
                                    "0x20-0x7E, 20320)")
                         .arg(bytesText(trimmed));
            return false;
        }
        if (*first > 0x10FFFF || *last > 0x10FFFF) {
            *wrong = QStringLiteral("--range: '%1' reaches past U+10FFFF, the last code point")
                         .arg(bytesText(trimmed));
            return false;
        }
        if (*last < *first) {
            *wrong = QStringLiteral("--range: '%1' ends before it begins").arg(bytesText(trimmed));
            return false;
        }
        appendRangeUtf8(text, *first, *last);
    }
    addInput(Input { "--range " + value, {}, text, true, true });
    return true;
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

bool namesDirectory(QByteArrayView path)
{
    return path.endsWith('/') || path.endsWith("/.") || path.endsWith("/..") || path == "."
        || path == "..";
}

std::optional<int> wholeNumber(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool GlyphOptions::takeCharset(const QByteArray& value, QString* wrong)
{
    const QByteArray lower = value.toLower();
    if (lower == "utf-8" || lower == "utf8") {
        charset = ExecutionCharset::Utf8;
    } else if (lower == "gbk" || lower == "cp936" || lower == "gb2312") {
        charset = ExecutionCharset::Gbk;
    } else {
        *wrong = QStringLiteral("unknown charset '%1' for --exec-charset (utf-8 or gbk)")
                     .arg(bytesText(value));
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
    missingGiven = true;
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

QByteArray displayList()
{
    QByteArray out;
    for (const Display& display : displays()) {
        out += QByteArray(display.name).leftJustified(10, ' ')
            + layoutOptions(display.layout).leftJustified(14, ' ')
            + QByteArray::number(display.panel.width) + " x "
            + QByteArray::number(display.panel.height) + ' ' + display.description + '\n';
    }
    return out;
}

bool GlyphOptions::takeSize(const QByteArray& value, QString* wrong)
{
    return takeSize(value, &size, wrong);
}

bool GlyphOptions::takeSize(const QByteArray& value, std::optional<CellSize>* size, QString* wrong)
{
    const QByteArrayList sides = value.toLower().split('x');
    const std::optional<int> w = sides.size() <= 2 ? wholeNumber(sides[0]) : std::nullopt;
    const std::optional<int> h = sides.size() == 2 ? wholeNumber(sides[1]) : w;
    const bool wide = w.has_value();
    const bool high = h.has_value();
    const int width = w.value_or(0);
    const int height = h.value_or(0);
    if (!wide || !high || width < MinimumSize || height < MinimumSize || width > MaximumSize
        || height > MaximumSize) {
        *wrong = QStringLiteral("the size '%1' is not a number of pixels from %2 to %3, or "
                                "WIDTHxHEIGHT of a file of records")
                     .arg(bytesText(value))
                     .arg(MinimumSize)
                     .arg(MaximumSize);
        return false;
    }
    *size = CellSize { width, height };
    return true;
}

bool GlyphOptions::takeNumber(
    const ReadArgument& argument, int least, int most, int* number, QString* wrong)
{
    const std::optional<int> value = wholeNumber(argument.value);
    *number = value.value_or(0);
    if (value && *number >= least && *number <= most)
        return true;
    *wrong = QStringLiteral("the value '%1' of %2 is not a number from %3 to %4")
                 .arg(bytesText(argument.value), argument.name)
                 .arg(least)
                 .arg(most);
    return false;
}

QString noInputProblem()
{
    return QStringLiteral("no input: name files, - for standard input, or -t TEXT");
}

bool takeFormat(const QByteArray& value, FormatId* format, QString* wrong)
{
    if (const std::optional<FormatId> named = formatNamed(value)) {
        *format = *named;
        return true;
    }
    *wrong = QStringLiteral("unknown format '%1' (%2)")
                 .arg(bytesText(value), QString::fromUtf8(formatNames()));
    return false;
}

QString layoutRefusedBy(const FormatEntry& format, bool displayNamesPanel)
{
    const QString options = displayNamesPanel ? QStringLiteral("--scan, --reverse-bits or --invert")
                                              : QStringLiteral("--display, --scan, "
                                                               "--reverse-bits or --invert");
    if (format.glyphs == FormatEntry::Glyphs::None) {
        return QStringLiteral("the %1 format holds no dots: it takes no %2")
            .arg(QString::fromUtf8(format.name), options);
    }
    return QStringLiteral("the %1 format orders the dots as its readers do: it takes no %2")
        .arg(QString::fromUtf8(format.name), options);
}

std::optional<QString> takeFormatNeeds(
    GlyphOptions& options, FormatId format, bool displayNamesPanel)
{
    const FormatEntry& entry = formatTable()[std::size_t(format)];
    options.gb2312Only = format == FormatId::Hzk16;
    if (entry.glyphs == FormatEntry::Glyphs::InkByMetrics)
        options.form = GlyphForm::Inked;
    const bool layoutGiven = displayNamesPanel
        ? options.scan || options.reverseBits || options.invert
        : options.layoutGiven();
    if (!entry.takesLayout() && layoutGiven)
        return layoutRefusedBy(entry, displayNamesPanel);
    // LVGL draws 3 bits a pixel from compressed fonts alone.
    if (options.depth == 3 && !options.compress)
        return QStringLiteral("LVGL draws 3 bits a pixel only from a compressed font: --bpp 3 "
                              "takes no --no-compress");
    // A format of levels of its own holds them at its own depth.
    if (entry.depth > 0) {
        if (options.depth != 1 && options.depth != entry.depth) {
            return QStringLiteral("the %1 format holds %2 bits a pixel: it takes no --bpp %3")
                .arg(QString::fromUtf8(entry.name))
                .arg(entry.depth)
                .arg(options.depth);
        }
        options.depth = entry.depth;
        return std::nullopt;
    }
    if (options.depth > 1 && !entry.takesLevels) {
        return QStringLiteral("the %1 format holds 1 bit a pixel: --bpp %2 is for lvgl and "
                              "lvgl-bin")
            .arg(QString::fromUtf8(entry.name))
            .arg(options.depth);
    }
    return std::nullopt;
}

std::optional<QString> glyphsToMeasureIn(FormatId format)
{
    const FormatEntry& entry = formatTable()[std::size_t(format)];
    if (entry.glyphs != FormatEntry::Glyphs::None)
        return std::nullopt;
    return QStringLiteral("the %1 format holds no glyphs to measure or draw with: name one that "
                          "does")
        .arg(QString::fromUtf8(entry.name));
}

bool takeScreen(const QByteArray& value, int* width, int* height, QString* wrong)
{
    const QByteArrayList sides = value.toLower().split('x');
    const std::optional<int> w = sides.size() == 2 ? wholeNumber(sides[0]) : std::nullopt;
    const std::optional<int> h = sides.size() == 2 ? wholeNumber(sides[1]) : std::nullopt;
    *width = w.value_or(0);
    *height = h.value_or(0);
    if (w && h && *width >= 1 && *height >= 1 && *width <= ScreenSideLimit
        && *height <= ScreenSideLimit)
        return true;
    *wrong = QStringLiteral("the screen '%1' is not WIDTHxHEIGHT, each from 1 to %2 dots (128x64, "
                            "say)")
                 .arg(bytesText(value))
                 .arg(ScreenSideLimit);
    return false;
}

void takeDisplayPanel(const GlyphOptions& options, int* width, int* height, const char* done)
{
    if (*width > 0 || !options.display)
        return;
    *width = options.display->panel.width;
    *height = options.display->panel.height;
    print(stderr,
        "hzk16tool: " + QByteArray(done) + " on the " + QByteArray(options.display->name).toUpper()
            + "'s usual panel of " + QByteArray::number(*width) + 'x' + QByteArray::number(*height)
            + " (--screen names another)\n");
}

std::optional<int> listedDisplays(const GlyphOptions& options)
{
    if (!options.listDisplays)
        return std::nullopt;
    return writeStandardOutput(displayList()) ? 0 : 1;
}

bool takeLongMode(const QByteArray& value, LongMode* mode, QString* wrong)
{
    const std::pair<const char*, LongMode> modes[] = { { "wrap", LongMode::Wrap },
        { "dot", LongMode::Dot }, { "clip", LongMode::Clip }, { "scroll", LongMode::Scroll } };
    for (const auto& [name, each] : modes) {
        if (value == name) {
            *mode = each;
            return true;
        }
    }
    *wrong = QStringLiteral("--long-mode takes wrap, dot, clip or scroll, not '%1'")
                 .arg(bytesText(value));
    return false;
}

bool takesAscii(const GlyphOptions& options)
{
    return options.ascii
        || std::any_of(options.inputs.begin(), options.inputs.end(), [](const Input& input) {
               return input.isRange
                   && std::any_of(input.text.cbegin(), input.text.cend(),
                       [](char c) { return c >= 0x20 && c <= 0x7E; });
           });
}
