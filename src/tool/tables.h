// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// hzk16tool's commands, options and formats, each in one table that feeds the parser, the help
// texts and the manual page, as git's option tables feed both its parser and its usage text: a
// name is written here once. The display presets are the layout's own table, displays().

#include "formats/formats.h"

#include <QByteArray>
#include <QByteArrayList>

#include <optional>
#include <vector>

enum class OptionId {
    Help,
    Text,
    AllText,
    Encoding,
    ExecCharset,
    Format,
    Output,
    Font,
    Ascii,
    AsciiFont,
    Display,
    Scan,
    ReverseBits,
    Invert,
    Name,
    Storage,
    Missing,
    Screen,
    Scale,
    Size,
    FaceIndex,
    FontOrder,
    FirstZone,
    Table,
    WarnOnly,
    Bpp,
    NoCompress,
    AutohintOff,
    Range,
    Glyphs,
    CharacterSet,
    CharsetFile,
    Keys,
    Fallback,
    LvInclude,
    AutohintStrong,
    NoPrefilter,
    NoWrap,
    Wrap,
    NoKerning,
    Depfile,
    Check,
    Quiet,
    SkipCall,
    LineMetrics,
    LongMode,
    Project,
    BuildPreview,
};

struct OptionEntry {
    OptionId id;
    // "--format", and "-f" where it has a short name.
    const char* name;
    const char* shortName;
    // What its value is called ("name"); none for a flag.
    const char* value;
    // Its entry in the manual page, in roff, after its names.
    const char* manual;
};
const std::vector<OptionEntry>& optionTable();
const OptionEntry& optionEntry(OptionId id);

enum class CommandId { Show, Subset, Gb2312, Preview, Font, Fit, Build };

struct CommandEntry {
    CommandId id;
    const char* name;
    // Its line in hzk16tool --help.
    const char* summary;
    // What follows "usage: hzk16tool NAME ", and its synopsis in the manual page (in roff).
    const char* usage;
    const char* synopsis;
    // The paragraph that opens its help, and the one that closes it (or none).
    const char* description;
    const char* closing;
    // Its options in the order its help lists them, each with the words of its line there.
    struct Option {
        OptionId id;
        const char* help;
    };
    std::vector<Option> options;
};
const std::vector<CommandEntry>& commandTable();
const CommandEntry* commandNamed(const QByteArray& name);

enum class FormatId {
    C,
    Bin,
    Hzk16,
    Asm,
    Lvgl,
    LvglBin,
    Flash,
    Bdf,
    U8g2,
    Vlw,
    VlwC,
    Text,
    Ranges
};

struct FormatEntry {
    FormatId id;
    const char* name;
    // Whether its output is binary, and so must go to a file.
    bool binary;
    // Its words in the manual page's entry of --format, in roff.
    const char* manual;
    // How it holds a glyph: as a record of fixed bytes under its code; or as a box of ink by the
    // face's own metrics (its offsets from the pen and its advance, uncut), keyed by code point;
    // or none at all, the characters alone.
    enum class Glyphs { Records, InkByMetrics, None };
    Glyphs glyphs = Glyphs::Records;
    // Its writer, of the laid-out tables (records) or of the glyphs by their metrics: it prints
    // bytes, and knows nothing of the command.
    QByteArray (*writeTables)(const GlyphTables&, const FormatOptions&) = nullptr;
    QByteArray (*writeInked)(const InkedFont&, const FormatOptions&) = nullptr;
    // Why it cannot hold the glyphs, where its fields are too small for one; none for a format
    // whose fields take any glyph a face gives.
    std::optional<QByteArray> (*refusesInked)(const InkedFont&) = nullptr;
    // Whether its glyphs may hold levels of ink (--bpp).
    bool takesLevels = false;
    // Its writer of the characters alone, in ascending order, for a format without glyphs.
    QByteArray (*writeCharacters)(const std::vector<char32_t>&) = nullptr;
    // Whether it holds the face's kerning, which its readers add to the advances.
    bool kerns = false;
    // The bits of a pixel it always holds, where it holds levels of its own (0: as --bpp gives).
    int depth = 0;
    // Whether it takes words that place its array in memory (--storage) without a layout.
    bool takesStorage = false;
    // Whether it takes a layout and words that place its tables in memory (--storage): a format
    // of records does; one by metrics orders and places them as its readers do.
    bool takesLayout() const { return glyphs == Glyphs::Records; }
};
const std::vector<FormatEntry>& formatTable();
std::optional<FormatId> formatNamed(const QByteArray& name);
// "c, bin, hzk16, asm, lvgl, lvgl-bin or bdf".
QByteArray formatNames();

// The option of a command that this argument names (--name or its short name), if it has one.
std::optional<OptionId> commandOption(const CommandEntry& command, const QByteArray& name);
// The names of a command's options that take a value, for reading its arguments.
QByteArrayList optionsWithValue(const CommandEntry& command);

// The words an option's value is one of, as completion offers them (the formats and displays from
// their tables); none for a value of any words.
QByteArrayList optionChoices(OptionId id);

// The bash completion of hzk16tool: its commands, each command's options, and their values.
QByteArray bashCompletion();

// The usage line of hzk16tool, or of a command.
QByteArray usageLine(const CommandEntry* command = nullptr);
// What --help prints: the usage line and the help.
QByteArray helpText(const CommandEntry* command = nullptr);
// The manual page: its template with @SYNOPSIS@ and @OPTIONS@ made from the tables.
QByteArray manualPage(const QByteArray& pageTemplate);
