// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// The options that the commands taking inputs and glyphs share, and the inputs they name.

#include "arguments.h"

#include "font/fontsource.h"
#include "font/freetypefont.h"
#include "layout/layout.h"
#include "scan/sourcescanner.h"
#include "scan/translations.h"
#include "select/glyphselection.h"

#include <QByteArray>
#include <QByteArrayList>

#include <optional>
#include <vector>

// An input: a file, standard input or a text given with -t.
struct Input {
    // As messages name it.
    QByteArray name;
    // A file's path; empty for standard input and for a text.
    QByteArray path;
    QByteArray text;
    bool isText = false;
    // A list of glyphs to hold, taken whole and never measured: the code points that --range
    // names, or the characters of --glyphs.
    bool isRange = false;
    // Whether its literals are read even where it holds a font's data (a project's include).
    bool readWhole = false;
    // Whether it is a whole character set (--charset, --charset-file), whose characters a font
    // may lack without an error: a list of glyphs too.
    bool isCharacterSet = false;
    // Whether it is a file of a set's characters and ranges (--charset-file).
    bool isCharsetFile = false;
    // How many characters a whole set holds, where known before it is read.
    qsizetype setSize = 0;
    // The lines of a C or C++ source whose literals are left out (a project's exclude).
    std::vector<LineRange> skippedLines = {};

    // Whether it is a C or C++ file, whose literals alone hold its text.
    bool isCSource() const
    {
        return !isText && !isCharsetFile && !path.isEmpty()
            && isCSourceName(QString::fromUtf8(path));
    }
    // A file of translations: gettext's PO, YAML or JSON, by its extension.
    TranslationKind translationKind() const
    {
        return isText || isCharsetFile || path.isEmpty()
            ? TranslationKind::None
            : translationKindOf(QString::fromUtf8(path));
    }
};

// The options that the commands taking inputs and glyphs share.
struct GlyphOptions {
    // The sizes --size takes, in pixels.
    static constexpr int MinimumSize = 6;
    static constexpr int MaximumSize = MaximumGlyphSize;

    // The inputs in the order given, the character sets after all others, so that a string's
    // character is first used by its string.
    std::vector<Input> inputs;
    // Takes an input, before the character sets; the input taken.
    Input& addInput(Input input);
    // The input taken last, which a caller may mark.
    Input& lastInput() { return inputs[lastAdded]; }
    bool allText = false;
    SourceEncoding encoding = SourceEncoding::Utf8;
    ExecutionCharset charset = ExecutionCharset::Detect;
    std::optional<QByteArray> output;
    // Whether -o - named standard output outright.
    bool standardOutputNamed = false;
    std::optional<QByteArray> font;
    // The fonts after the first --font, each serving what those before it lack, and the size and
    // face index of each that a --size or --face-index after it gave (one given before the second
    // --font is every font's that has none of its own).
    QByteArrayList moreFonts;
    struct FaceOptions {
        std::optional<CellSize> size;
        std::optional<int> faceIndex;
    };
    std::vector<FaceOptions> moreFaceOptions;
    std::optional<QByteArray> asciiFont;
    // The glyphs' size, the face of a collection, and how a file of records holds its glyphs.
    std::optional<CellSize> size;
    int faceIndex = 0;
    // The bits of a pixel of glyphs that hold levels of ink (--bpp).
    int depth = 1;
    // Whether those glyphs are compressed, and their rows XORed first (--no-compress,
    // --no-prefilter).
    bool compress = true;
    bool prefilter = true;
    // Whether they hold the face's kerning (--no-kerning).
    bool kerning = true;
    // Whether the lines of a face's fonts placed by their glyphs' metrics are its own ascender and
    // descender (--line-metrics face) rather than its glyphs' extent.
    bool faceLines = false;
    // The functions whose calls' literals are left out (--skip-call).
    QByteArrayList skipCalls;
    // The patterns of the JSON keys whose values are taken, where given.
    QByteArrayList keys;
    // Where a make rule of the output on its inputs goes (--depfile).
    std::optional<QByteArray> depfile;
    // How a face's glyphs with levels are hinted (--autohint-off, --autohint-strong).
    FreetypeFont::Options::Hinting hinting = FreetypeFont::Options::Hinting::Light;
    bool fontColumns = false;
    int firstZone = 1;
    // Whether the glyphs are kept under GB2312's codes whatever the source (for the HZK output).
    bool gb2312Only = false;
    bool ascii = false;
    // The layout options as given, and the controller named.
    std::optional<Scan> scan;
    bool reverseBits = false;
    bool invert = false;
    std::optional<Display> display;
    bool listDisplays = false;
    MissingGlyphs missing = MissingGlyphs::Error;
    // Whether --missing was given: only then are the characters of a set that the font lacks
    // errors.
    bool missingGiven = false;
    // Whether the glyphs are taken in their cells or by their own metrics.
    GlyphForm form = GlyphForm::Cell;

    // The layout of the bytes: the display's, where one is named, with the options given besides
    // changing it (wherever they stand).
    Layout layout() const;
    // Whether any option of the layout was given.
    bool layoutGiven() const { return scan || reverseBits || invert || display; }

    // Takes the argument if it is an operand (an input) or one of these options: true, or false
    // with what is wrong; nothing when it is none of them.
    std::optional<bool> takeShared(const ReadArgument& argument, QString* wrong);
    // The same, for a command that takes these options alone.
    bool take(const ReadArgument& argument, QString* wrong)
    {
        return takeShared(argument, wrong).value_or(false);
    }
    const GlyphOptions& shared() const { return *this; }

private:
    bool takeEncoding(const QByteArray& value, QString* wrong);
    bool takeRange(const QByteArray& value, QString* wrong);
    bool takeCharacterSet(const QByteArray& value, QString* wrong);
    bool takeCharsetFile(const QByteArray& value, QString* wrong);
    std::size_t lastAdded = 0;
    bool takeCharset(const QByteArray& value, QString* wrong);
    bool takeScan(const QByteArray& value, QString* wrong);
    bool takeDisplay(const QByteArray& value, QString* wrong);
    bool takeMissing(const QByteArray& value, QString* wrong);
    bool takeSize(const QByteArray& value, QString* wrong);
    static bool takeSize(const QByteArray& value, std::optional<CellSize>* size, QString* wrong);
    bool takeNumber(const ReadArgument& argument, int least, int most, int* number, QString* wrong);
};

// Whether the half-width glyphs of printable ASCII are taken: with --ascii, or where a list of
// glyphs names one.
bool takesAscii(const GlyphOptions& options);

// Reads a command's arguments into options (anything with take() and shared()), and ends the run
// where they say so: after --help, a wrong command line, or --display list. The status to end
// with then.
template <typename Options>
std::optional<int> readOptions(Arguments& arguments, const CommandEntry& command, Options& options)
{
    if (const std::optional<int> status
        = readArguments(arguments, command, [&](const ReadArgument& argument, QString* wrong) {
              return options.take(argument, wrong);
          }))
        return status;
    return listedDisplays(options.shared());
}
// The list of displays, where --display list asks for it: the status to end with.
std::optional<int> listedDisplays(const GlyphOptions& options);

// What a command that reads inputs says where none is named.
QString noInputProblem();

// The format that --format names; false with what is wrong.
bool takeFormat(const QByteArray& value, FormatId* format, QString* wrong);
// What a format that orders its dots as its readers do says of a layout option; where the
// display names only the panel, of the others.
QString layoutRefusedBy(const FormatEntry& format, bool displayNamesPanel = false);
// Asks for the glyphs as the format holds them (in cells under their codes, GB2312's alone for the
// HZK layout; or by their own metrics and code points); what is wrong with the layout options for
// it, if anything. Where the display names the panel that a command measures or draws on
// (displayNamesPanel), a format that orders its own dots takes it for that alone.
std::optional<QString> takeFormatNeeds(
    GlyphOptions& options, FormatId format, bool displayNamesPanel = false);
// Why a command that measures or draws with a format's glyphs cannot with this one: it holds none.
std::optional<QString> glyphsToMeasureIn(FormatId format);

// Whether an output's name is a directory's: it ends in a slash, /. or /.. (menu.c/ is no file).
bool namesDirectory(QByteArrayView path);
// A number as every option takes one: decimal digits alone, no sign and no blank.
std::optional<int> wholeNumber(QByteArrayView text);

// The largest side of a screen, in dots.
constexpr int ScreenSideLimit = 4096;
// A screen's size as --screen gives it, WIDTHxHEIGHT; false with what is wrong.
bool takeScreen(const QByteArray& value, int* width, int* height, QString* wrong);
// Where no --screen gave a size, the --display controller's usual panel, said on standard error
// as "<done> on the SSD1306's usual panel of 128x64 (--screen names another)".
void takeDisplayPanel(const GlyphOptions& options, int* width, int* height, const char* done);

// How a label shows a string too long for its screen, as LVGL's long modes do (--long-mode): as it
// is (none given); wrapped, too many lines reported; wrapped and its last line that fits ended
// with three full stops; wrapped and cut at the screen's edge; or on one line that scrolls.
enum class LongMode { None, Wrap, Dot, Clip, Scroll };
// The mode that --long-mode names; false with what is wrong.
bool takeLongMode(const QByteArray& value, LongMode* mode, QString* wrong);
// Whether the mode wraps its lines at the screen's width.
inline bool wrapsLines(LongMode mode)
{
    return mode == LongMode::Wrap || mode == LongMode::Dot || mode == LongMode::Clip;
}

// The list that --display list prints.
QByteArray displayList();
