// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tables.h"

#include "common/charactersets.h"
#include "layout/layout.h"

#include <cstring>

namespace
{

constexpr char Program[] = "hzk16tool";

constexpr char TopUsage[] = "[--help] [--version] <command> [<args>]";

constexpr char TopHelp[]
    = "The glyphs of a firmware's strings, from an HZK font file or any face at the size\n"
      "its screen needs, as data the firmware compiles.";

// The help of an option: its names and value, and its words from column 26.
QByteArray optionLine(const OptionEntry& option, const char* help)
{
    QByteArray names = option.shortName ? QByteArray(option.shortName) + ", " + option.name
                                        : QByteArray(option.name);
    if (option.value)
        names += QByteArray(" <") + option.value + '>';
    QByteArray line = "    " + names.leftJustified(22, ' ');
    if (line.size() > 26)
        line += '\n' + QByteArray(26, ' ');
    return line + QByteArray(help).replace("\n", "\n" + QByteArray(26, ' ')) + '\n';
}

// A name as roff writes it: "\-\-ascii\-font".
QByteArray roff(const char* text) { return QByteArray(text).replace("-", "\\-"); }

// The names of an option for its manual entry: ".BR \-f ", " \-\-format " \fIname\fR"".
QByteArray manualNames(const OptionEntry& option)
{
    if (option.shortName) {
        QByteArray line = ".BR " + roff(option.shortName) + " \", \" " + roff(option.name);
        if (option.value)
            line += QByteArray(" \" \\fI") + option.value + "\\fR\"";
        return line;
    }
    if (option.value)
        return ".BI " + roff(option.name) + " \" " + option.value + '"';
    return ".B " + roff(option.name);
}

// The manual's words for --format and --display, made from their tables.
QByteArray formatManual()
{
    QByteArray text;
    // A line each.
    for (const FormatEntry& format : formatTable())
        text += QByteArray(".B ") + format.name + '\n' + format.manual + "\n.br\n";
    return text.chopped(5);
}

QByteArray displayManual()
{
    QByteArray text = "Lay the bytes out for a display controller:\n";
    for (const Display& display : displays()) {
        text += QByteArray(".BR ") + display.name + " \" ("
            + (display.layout.scan == Scan::Page ? "pages" : "rows") + ")\",\n";
    }
    return text.chopped(3)
        + ";\"\n.B \\-\\-display list\nprints them with what each sets. The options below change "
          "what "
          "it sets.";
}

} // namespace

const std::vector<OptionEntry>& optionTable()
{
    static const std::vector<OptionEntry> all = {
        { OptionId::Help, "--help", "-h", nullptr, "Print a command's usage and options." },
        { OptionId::Text, "--text", "-t", "text", "Take the characters of\n.I text\n(in UTF-8)." },
        { OptionId::Range, "--range", "-r", "ranges",
            "Take the characters of these code points, in lv_font_conv's syntax: a comma list of "
            "code points and ranges of them, each in decimal or hexadecimal (0x20-0x7E,0x4E00-"
            "0x9FA5,0x2103), each taken whole, the printable ASCII ones too (without --ascii), "
            "as glyphs to hold that fit and preview never measure as a string; control characters "
            "and surrogates are none." },
        { OptionId::Glyphs, "--glyphs", nullptr, "text",
            "Take each character of\n.I text\n(in UTF-8) as a glyph to hold, as lv_font_conv's "
            "--symbols takes it: the printable ASCII ones too (without --ascii), and never "
            "measured as a string by fit and preview (the project file's text key)." },
        { OptionId::CharacterSet, "--charset", nullptr, "name",
            "Take every character of a whole character set besides the strings' own, for text that "
            "only the running firmware knows (a server's answer, a network's name):\n.B gb2312\n"
            "(the 7445 characters of its grid: 6763 hanzi and 682 others),\n.B gbk\n(code page "
            "936),\n.B big5\n(as iconv maps it),\n.B common-3500\nand\n.B common-6500\n(the "
            "General Standard Chinese Characters of 2013, level 1, and levels 1 and 2, from "
            "Unihan's kTGH field) or\n.BR ascii .\nGiven again, each set named. The characters "
            "of a set that the font lacks are counted in one warning that names the first few; "
            "with\n.B \\-\\-missing error\ngiven, an error. They are glyphs to hold, never "
            "measured or drawn as strings (the project file's charsets key)." },
        { OptionId::CharsetFile, "--charset-file", nullptr, "file",
            "Take a character set of one's own: a character, or a range U+XXXX-U+YYYY (or one "
            "code point U+XXXX), a line, blank lines and what follows # left out; taken as\n"
            ".B \\-\\-charset\ntakes a set." },
        { OptionId::AllText, "--all-text", nullptr, nullptr,
            "Take every character of C and C++ files too, comments included." },
        { OptionId::Encoding, "--encoding", nullptr, "name",
            "The files' encoding:\n.B utf\\-8\n(the default) or\n.BR gbk ,\nfor sources kept in "
            "code page 936." },
        { OptionId::ExecCharset, "--exec-charset", nullptr, "name",
            "What the escaped bytes of the string literals (\\(rsxCE\\(rsxC2) encode, the "
            "firmware's execution character set:\n.B utf\\-8\nor\n.BR gbk .\nBy default each "
            "literal tells it: UTF\\-8 where all its escaped bytes are UTF\\-8, GBK otherwise (as "
            "the gb2312 command writes them)." },
        { OptionId::Format, "--format", "-f", "name", nullptr },
        { OptionId::Output, "--output", "-o", "file",
            "Write to\n.IR file ,\nwhich is replaced only once the whole run has succeeded.\nThe "
            "default is standard output; the bin, hzk16 and lvgl-bin formats need this option." },
        { OptionId::Font, "--font", nullptr, "file",
            "The font file to read: a PCF (gzipped or not), BDF, TrueType or OpenType font, told "
            "by its content, or else a file of records in the HZK layout (by default the HZK16 "
            "file\n.I hzk16\nbeside the program). Given again, each further font gives the glyphs "
            "that those before it lack (Latin from one face, Chinese from another); the first "
            "gives "
            "the cell and the baseline. A\n.B \\-\\-size\nor\n.B \\-\\-face\\-index\nafter the "
            "second\n.B \\-\\-font\nor a later one is that font's alone; one before it, every "
            "font's that has none of its own." },
        { OptionId::Size, "--size", nullptr, "n",
            "The glyphs' size in pixels, from 6 to 128: an n\\(mun cell, and n/2\\(mun for the "
            "half-width glyphs. An outline face is rendered at it; a bitmap face gives its strike "
            "of that size (without the option, its only strike, or 16). For a file of records,\n"
            ".IR w x h\ngives its records' size (the default is 16\\(mu16)." },
        { OptionId::FaceIndex, "--face-index", nullptr, "n",
            "The face of a collection (.ttc) to read (default 0); after a second\n.BR \\-\\-font "
            ",\n"
            "that font's." },
        { OptionId::FontOrder, "--font-order", nullptr, "order",
            "How a file of records holds a glyph:\n.B rows\n(the default: \\(lcw/8\\(rc bytes a "
            "row from the top, the leftmost dot in the high bit) or\n.B columns\n(\\(lch/8\\(rc "
            "bytes a column from the left, the top dot in the high bit)." },
        { OptionId::FirstZone, "--first-zone", nullptr, "n",
            "The zone of the GB2312 table that a file of records begins at (default 1; 16 for "
            "files of the ideographs only)." },
        { OptionId::Bpp, "--bpp", nullptr, "n",
            "The bits of a pixel of the LVGL fonts' glyphs: 1 (the default), 2, 3, 4 or 8. Above "
            "1, each pixel holds its level of ink, as FreeType draws the face with light hinting "
            "(the coverage shifted down to n bits, as lv_font_conv has it); a bitmap face's and a "
            "file of records' pixels are full or none." },
        { OptionId::NoCompress, "--no-compress", nullptr, nullptr,
            "With --bpp 2, 3 or 4: the LVGL fonts' glyphs uncompressed. By default they are "
            "compressed as lv_font_conv compresses them (LVGL's run-length coding, each row first "
            "XORed with the one above), which LVGL draws with LV_USE_FONT_COMPRESSED; at 1 and 8 "
            "bits a pixel they are never compressed, as LVGL decompresses neither." },
        { OptionId::AutohintOff, "--autohint-off", nullptr, nullptr,
            "With --bpp 2 and above: a face's glyphs hinted by its own instructions, never by "
            "FreeType's auto-hinter (as lv_font_conv's option of that name)." },
        { OptionId::AutohintStrong, "--autohint-strong", nullptr, nullptr,
            "With --bpp 2 and above: a face's glyphs always hinted by FreeType's auto-hinter (as "
            "lv_font_conv's option of that name). The default is light hinting, the auto-hinter "
            "where the face asks for it." },
        { OptionId::Fallback, "--fallback", nullptr, "name",
            "The LVGL font that LVGL 8.2 and later draw what the lvgl format's font lacks from; "
            "the font stops the build of an earlier LVGL with an #error." },
        { OptionId::LvInclude, "--lv-include", nullptr, "path",
            "The header that the lvgl format's font includes instead of LVGL's own (lvgl.h, or "
            "lvgl/lvgl.h), as lv_font_conv's option of that name." },
        { OptionId::NoPrefilter, "--no-prefilter", nullptr, nullptr,
            "The LVGL fonts' glyphs compressed without first XORing each row with the one above." },
        { OptionId::NoKerning, "--no-kerning", nullptr, nullptr,
            "The LVGL fonts without the face's kerning. By default they hold it as lv_font_conv "
            "takes it from the face (the pair adjustments of its GPOS table's kern feature, or its "
            "kern table): pairs, or classes of glyphs where those take fewer bytes." },
        { OptionId::LineMetrics, "--line-metrics", nullptr, "source",
            "Where the lines of the lvgl, lvgl-bin, bdf, vlw and vlw-c fonts of an outline face "
            "come from:\n.B glyphs\n(the default, as lv_font_conv takes them: from the highest top "
            "of the font's glyphs to their lowest bottom, so that no glyph leaves its line) or\n"
            ".B face\n(the face's own ascender and descender at the size, for a font that must "
            "share its baseline with another, such as LVGL's fallback font). A bitmap face's "
            "fonts and a file of records' keep the cell's line." },
        { OptionId::LongMode, "--long-mode", nullptr, "mode",
            "With fit and preview: how the firmware's labels show a string too long for the "
            "screen, as LVGL's long modes do:\n.B wrap\n(lines broken as\n.B \\-\\-wrap\n"
            "breaks them, and too many of them reported),\n.B dot\n(the same, and the last line "
            "that fits ended with three full stops, whose glyph the font must hold),\n.B clip\n"
            "(the same, the lines past the screen cut off) or\n.B scroll\n(one line that "
            "scrolls, which shows it all: no string is reported as too large)." },
        { OptionId::Depfile, "--depfile", nullptr, "file",
            "With\n.BR \\-o ,\nwrite there, once the output has been written, a make rule of it "
            "on every file it was made from: the inputs and the font files (as gcc -MD writes "
            "one, each file also a target of its own, so that a file removed stops no build), "
            "for make, Ninja and CMake's DEPFILE." },
        { OptionId::Check, "--check", nullptr, nullptr,
            "With build: write nothing, and end with status 1, naming them, where an output is "
            "missing or would change (a CI step that catches a string added without its glyph)." },
        { OptionId::Quiet, "--quiet", nullptr, nullptr,
            "With build: no table of the fonts, and of the fonts' messages the errors alone, then "
            "one line that counts the warnings held back." },
        { OptionId::Project, "--project", nullptr, "file",
            "With\n.B \\-\\-font\n.IR name :\nthe font of that name of the project file (as\n"
            ".B build\nreads it): its faces, size, format and options, its inputs, and its screen, "
            "wrap and long mode, beside the other options given." },
        { OptionId::BuildPreview, "--preview", nullptr, "dir",
            "With build: once the fonts are made, draw each font's strings with the font it made "
            "(with its faces, for a format that is not read back), on its own screen with its own "
            "wrap, into a folder of the font's name in dir, as\n.B preview \\-o\n"
            ".IR dir /\ndraws them, and one index.html there that shows them all." },
        { OptionId::Keys, "--keys", nullptr, "pattern",
            "Of JSON and YAML files, take the values of these keys alone (given again, of each "
            "pattern): "
            "a value's path is its keys and its arrays' indices, dotted (strings.menu.title, "
            "items.0), and * in a pattern stands for any one of them (strings.*), so that the "
            "settings, URLs and ids of a firmware's JSON are no screen's strings. Without it, "
            "every string value." },
        { OptionId::SkipCall, "--skip-call", nullptr, "name",
            "Leave out the literals passed to calls of this function or macro (printf, ESP_LOGI, "
            "Serial.print), however deep among its arguments: strings for a log or a serial "
            "port, which no screen shows. Given again, another; a name without a qualifier is "
            "also the last part of one (printf is also std::printf)." },
        { OptionId::WarnOnly, "--warn-only", nullptr, nullptr,
            "With fit: strings that do not fit are warnings alone, and the status stays 0." },
        { OptionId::NoWrap, "--no-wrap", nullptr, nullptr,
            "With preview: lines break only at a line break of the text, and what passes the "
            "screen's right edge is cut off, as a firmware that does not wrap shows it." },
        { OptionId::Wrap, "--wrap", nullptr, nullptr,
            "With fit and preview: lines break as an LVGL label wraps them at the screen's "
            "width, Chinese between any two characters and Latin at spaces and hyphens, keeping "
            "closing punctuation (，。、；：？！）」』 and their kin) off a line's start and "
            "opening "
            "brackets and quotation marks off its end, as the line-start and line-end rules of "
            "Chinese text layout have it. A string fits where its lines so wrapped fit the "
            "screen's height." },
        { OptionId::Table, "--table", nullptr, "table",
            "With font: the table of the file,\n.B gb2312\n(the default, 94\\(mu94 records in "
            "zones) or\n.B gbk\n(126\\(mu190 records, from 8140)." },
        { OptionId::Ascii, "--ascii", nullptr, nullptr,
            "Add the printable ASCII characters used (0x20 to 0x7E) as half-width glyphs (half the "
            "cell's width, 8\\(mu16 by default) in a table of their own:\n.BR hzk16_ascii_glyph "
            "()\nin c, a second section in bin, and\n.B "
            "hzk16_ascii_glyphs\nin asm." },
        { OptionId::AsciiFont, "--ascii-font", nullptr, "file",
            "Their font file: 256 records of 16 bytes, record c for byte c (default:\n.I asc16\n"
            "beside the program)." },
        { OptionId::Display, "--display", nullptr, "name", nullptr },
        { OptionId::Scan, "--scan", nullptr, "scan",
            ".B row\n(the default, HZK16's own: each row from the top in ceil(w / 8) bytes, the "
            "leftmost dot in bit 7),\n.B page\n(pages of 8 rows, each w bytes for the columns, "
            "the top dot in bit 0; a height that is no multiple of 8 fills the last page in "
            "part) or\n.B column\n(each column in ceil(h / 8) bytes, the top dot in bit 0), for "
            "a glyph w dots wide and h high.\nThe hzk16 format is always in rows." },
        { OptionId::ReverseBits, "--reverse-bits", nullptr, nullptr,
            "The first dot of every byte in its other end bit." },
        { OptionId::Invert, "--invert", nullptr, nullptr, "An inked dot as a clear bit." },
        { OptionId::Screen, "--screen", nullptr, "WxH",
            "With preview: draw the screen's frame and break lines at its width; what does not "
            "fit is reported\non standard error with how many dots it passes the screen's edge "
            "by. Without it,\n.B \\-\\-display\ndraws on its controller's usual panel." },
        { OptionId::Scale, "--scale", nullptr, "n",
            "With preview and\n.BR \\-o :\neach dot as n\\(mun pixels, with a grid between "
            "(default 4)." },
        { OptionId::Name, "--name", nullptr, "prefix",
            "The prefix of every name that the c and asm formats give, the name of the lvgl, u8g2 "
            "and vlw-c fonts, and the family of the bdf font. By default, the name of the\n.B "
            "\\-o\nfile up to its "
            "first "
            "dot, each character that a C name cannot hold as an underscore (menu16.h gives "
            "menu16_glyph() and MENU16_H); on standard output,\n.BR hzk16 ." },
        { OptionId::Storage, "--storage", nullptr, "word",
            "Where the c format puts its tables:\n.B code\nfor Keil C51,\n.B __code\nfor SDCC,\n"
            ".B PROGMEM\nfor AVR (the tables are then read with\n.BR pgm_read_word )." },
        { OptionId::Missing, "--missing", nullptr, "action",
            "A character that has no GB2312 code, or whose record lies beyond the end of the "
            "font file, is\nan error\n.RB ( error ,\nthe default) or a warning, and is left out\n"
            ".RB ( skip )." },
    };
    return all;
}

const OptionEntry& optionEntry(OptionId id)
{
    for (const OptionEntry& option : optionTable()) {
        if (option.id == id)
            return option;
    }
    return optionTable().front();
}

const std::vector<CommandEntry>& commandTable()
{
    using O = OptionId;
    static const char FontHelp[] = "the font file: PCF, BDF, TrueType, OpenType, or records\nin "
                                   "the HZK layout (default: hzk16 beside this program);\ngiven "
                                   "again, a font for the glyphs those before lack";
    static const char SizeHelp[] = "the glyphs' size in pixels (default 16), or WxH of a\nfile "
                                   "of records; after a second --font, that font's";
    static const char FaceHelp[] = "the face of a font collection (default 0); after a\nsecond "
                                   "--font, that font's";
    static const char OrderHelp[] = "a file of records in rows (default) or columns";
    static const char ZoneHelp[] = "the zone a file of records begins at (default 1)";
    static const char ReverseHelp[] = "the first dot of a byte in its other end bit";
    static const char InvertHelp[] = "an inked dot as a clear bit";
    static const char AllLinesHelp[] = "take every line of C and C++ files too";
    static const char HalfWidthFontHelp[]
        = "the half-width font file (default: the face's own, or asc16\nbeside this program)";
    static const char EncodingHelp[] = "the files' encoding: utf-8 (default) or gbk";
    static const char SkipCallHelp[] = "leave out the literals of its calls (printf, ESP_LOGI)";
    static const char CharsetHelp[] = "what the literals' escaped bytes encode: utf-8 or gbk\n"
                                      "(default: utf-8 where a literal's are, else gbk)";
    static const std::vector<CommandEntry> all = {
        { CommandId::Show, "show", "what hzk16view shows for each character of a text",
            "[<options>] <text>...", ".RI [ options ]\n.IR text ...",
            "For each character of each text, what hzk16view shows once it is looked up: the\n"
            "code, the start address, the assembler and the C listing, and the window's "
            "message\nwhere it gives one. With a face, another size or a layout, the glyph that\n"
            "subset writes, in its byte order: after its code, where it comes from (a record's\n"
            "start, or the face's code point and size). The status is 1 where any character\n"
            "gets a message.",
            nullptr,
            {
                { O::Font, FontHelp },
                { O::Size, SizeHelp },
                { O::FaceIndex, FaceHelp },
                { O::FontOrder, OrderHelp },
                { O::FirstZone, ZoneHelp },
                { O::Display, "list the bytes for this controller ('list' names them)" },
                { O::Scan, "row (default: HZK16's own), page or column" },
                { O::ReverseBits, ReverseHelp },
                { O::Invert, InvertHelp },
            } },
        { CommandId::Subset, "subset",
            "the glyphs of the characters that a firmware's sources use, as C,\nbinary, HZK16, "
            "8051 assembler, LVGL or BDF fonts, in the byte order\nof its display",
            "[<options>] [-t <text>]... [<file>...]",
            ".RI [ options ]\n.RB [ \\-t\n.IR text ]...\n.RI [ file ...]",
            "Writes the glyphs of the characters beyond ASCII that the inputs use, each once, "
            "in\nthe order of their GB2312 codes. From C and C++ files (.c .h .cc .cpp .cxx .c++ "
            ".hh\n.hpp .hxx .h++ .ipp .tcc .ino) it takes the characters of string and character\n"
            "literals, not those of comments; from translation files (gettext's .po and .pot,\n"
            ".yml and .yaml, .json) the strings the screen shows: each translation (a message's\n"
            "msgid where it has none), each value; from any other file, from -t and from -\n"
            "(standard input), every character.",
            "The status is 0 where the output was written, 1 after an error in the inputs, "
            "the\nfont file or the output, and 2 after a wrong command line.",
            {
                { O::Text, "take the characters of this text (UTF-8)" },
                { O::Range, "take these code points (0x20-0x7E,0x4E00-0x9FA5,...)" },
                { O::Glyphs, "take these characters as glyphs to hold, ASCII too" },
                { O::CharacterSet,
                    "take a whole character set (gb2312, gbk, big5,\ncommon-3500, "
                    "common-6500, ascii)" },
                { O::CharsetFile, "take the characters or U+XXXX-U+YYYY ranges of a file" },
                { O::AllText, "take every character of C and C++ files too" },
                { O::Encoding, EncodingHelp },
                { O::ExecCharset, CharsetHelp },
                { O::SkipCall, SkipCallHelp },
                { O::Keys, "of JSON and YAML files, the values of these keys\nalone (strings.*)" },
                { O::Format, "@FORMATS@" },
                { O::Output,
                    "write there, replacing it only once the whole run has\nsucceeded (bin, hzk16 "
                    "and lvgl-bin need it; the default is\nstandard output)" },
                { O::Font, FontHelp },
                { O::Size, SizeHelp },
                { O::FaceIndex, FaceHelp },
                { O::FontOrder, OrderHelp },
                { O::FirstZone, ZoneHelp },
                { O::Ascii,
                    "add the printable ASCII characters used, as half-width\nglyphs in a table of "
                    "their own" },
                { O::AsciiFont,
                    "their font file (default: the face's own, or asc16 beside\nthis program)" },
                { O::Bpp, "bits a pixel of the lvgl formats: 1 (default), 2, 3, 4 or 8" },
                { O::NoCompress, "their glyphs uncompressed (compressed at 2, 3 and 4 bits)" },
                { O::AutohintOff, "their levels hinted without FreeType's auto-hinter" },
                { O::AutohintStrong, "their levels always hinted by the auto-hinter" },
                { O::NoPrefilter, "compressed without XORing each row with the one above" },
                { O::NoKerning, "without the face's kerning" },
                { O::LineMetrics,
                    "a face's lines from its glyphs (glyphs, the default) or its\nown ascender and "
                    "descender (face)" },
                { O::Depfile, "with -o, a make rule of it on its inputs and fonts there" },
                { O::Fallback, "the lvgl font's fallback font (LVGL 8.2 and later)" },
                { O::LvInclude, "the header the lvgl font includes instead of lvgl.h" },
                { O::Display, "lay the bytes out for this controller ('list' names them)" },
                { O::Scan, "row (default: HZK16's own), page or column" },
                { O::ReverseBits, ReverseHelp },
                { O::Invert, InvertHelp },
                { O::Name,
                    "the prefix of the names of c and asm, the name of the lvgl,\nu8g2 and "
                    "vlw-c fonts, the bdf font's family (default: the\n-o file's name, or hzk16)" },
                { O::Storage,
                    "where c puts its tables: code (Keil C51), __code (SDCC),\nPROGMEM (AVR); by "
                    "default, const data only" },
                { O::Missing,
                    "a character without a glyph is an error (error, the\ndefault) or a warning "
                    "and left out (skip)" },
            } },
        { CommandId::Gb2312, "gb2312",
            "a firmware's strings as C string literals of their GB2312 bytes",
            "[<options>] [-t <text>]... [<file>...]",
            ".RI [ options ]\n.RB [ \\-t\n.IR text ]...\n.RI [ file ...]",
            "Writes each string literal of the C and C++ files that holds a character beyond\n"
            "ASCII (each line of any other file, each text) as a C string literal of its "
            "GB2312\nbytes, with the text in a comment, behind the place it stands at:\n"
            "    menu.c:2: \"\\xCE\\xC2\\xB6\\xC8\" /* 温度 */",
            "The strings are written as they are converted; nothing more after the first "
            "error.\nA character without a GB2312 code is an error; the status is then 1, and 2 "
            "after a\nwrong command line.",
            {
                { O::Text, "take this text (UTF-8)" },
                { O::Encoding, EncodingHelp },
                { O::Output,
                    "write there, replacing it only once the whole run has\nsucceeded (the "
                    "default is standard output)" },
                { O::Missing,
                    "a character without a GB2312 code is an error (error, the\ndefault) or a "
                    "warning, its string kept as it was (skip)" },
            } },
        { CommandId::Preview, "preview", "a firmware's strings drawn as a display shows them",
            "[<options>] [-t <text>]... [<file>...]",
            ".RI [ options ]\n.RB [ \\-t\n.IR text ]...\n.RI [ file ...]",
            "Draws each string literal of the C and C++ files that holds a character beyond\n"
            "ASCII (each string of a translation file, each line of any other file), as the\n"
            "compiler reads it, on a screen of its own with its place above it; the texts\n"
            "given with -t share one, each on lines of its own. Each glyph's bytes are laid out\n"
            "as the options say, then read back as the display named with --display reads them\n"
            "(as they were laid out, without one), so that a wrong layout shows wrong. ASCII\n"
            "characters are drawn half-width. The pictures go to the terminal, two rows of dots\n"
            "a character, or with -o to one PNG file, the screens one below another (or to a\n"
            "directory, a picture a string).",
            "The status is 1 after an error, and 2 after a wrong command line.",
            {
                { O::Project, "with --font NAME, that font of a project file" },
                { O::Text, "draw this text (UTF-8)" },
                { O::Range, "take these code points as glyphs to hold, never drawn" },
                { O::Glyphs, "take these characters as glyphs to hold, never drawn" },
                { O::CharacterSet, "take a whole character set, never drawn" },
                { O::CharsetFile, "take the characters of a file's set, never drawn" },
                { O::AllText, AllLinesHelp },
                { O::Encoding, EncodingHelp },
                { O::ExecCharset, CharsetHelp },
                { O::SkipCall, SkipCallHelp },
                { O::Keys, "of JSON and YAML files, the values of these keys\nalone (strings.*)" },
                { O::Screen,
                    "draw the screen's frame, and break lines at its width;\nwhat does not fit "
                    "is reported (default: the --display's panel)" },
                { O::NoWrap, "cut off what passes the screen's right edge, without wrapping" },
                { O::Wrap, "break lines as an LVGL label does, by the rules of\nChinese text" },
                { O::LongMode,
                    "draw a long string as an LVGL label of this long mode\nshows it: wrap, dot, "
                    "clip or scroll" },
                { O::Format,
                    "place the glyphs as this format's readers do: lvgl,\nlvgl-bin, bdf, u8g2, "
                    "vlw and vlw-c by each glyph's advance\nand offsets; the others in their cells "
                    "(the default)" },
                { O::Output,
                    "write a PNG picture there (at most 16384 pixels a side;\nscreens too many "
                    "for one are cut into NAME-1.png, NAME-2.png,\n...); into a directory "
                    "(DIR/), a picture a string and an\nindex.html that shows them all" },
                { O::Scale, "a dot of the picture as n x n pixels, in a grid (default 4)" },
                { O::Display, "the controller ('list' names them)" },
                { O::Scan, "row, page or column: as the firmware lays the bytes out" },
                { O::ReverseBits, ReverseHelp },
                { O::Invert, InvertHelp },
                { O::Font, FontHelp },
                { O::Size, SizeHelp },
                { O::FaceIndex, FaceHelp },
                { O::FontOrder, OrderHelp },
                { O::FirstZone, ZoneHelp },
                { O::AsciiFont, HalfWidthFontHelp },
                { O::Bpp,
                    "with lvgl and lvgl-bin, draw each dot's level of ink in n\nbits: 1 "
                    "(default), 2, 3, 4 or 8" },
                { O::AutohintOff, "the levels hinted without FreeType's auto-hinter" },
                { O::AutohintStrong, "the levels always hinted by the auto-hinter" },
                { O::NoKerning, "place the glyphs of lvgl and lvgl-bin without kerning" },
                { O::LineMetrics, "a face's lines from its glyphs (default) or face" },
                { O::Missing,
                    "a character without a glyph is an error (error, the\ndefault) or a warning "
                    "and drawn as nothing (skip)" },
            } },
        { CommandId::Font, "font", "a whole table of glyphs as a font file of fixed records",
            "--font <file> [<options>] -o <file>",
            ".B \\-\\-font\n.I file\n.RI [ options ]\n.B \\-o\n.I file",
            "Writes the whole table of the font's glyphs as one file of fixed records, for a\n"
            "flash chip or for hzk16view: the GB2312 table in HZK layout (94 x 94 records,\n"
            "zone by zone), or the GBK table (record (hi - 0x81) x 190 + lo - 0x40, less one\n"
            "above 0x7F); blank records where the font has no glyph, with a warning that\n"
            "names the characters it lacks, and one that names those whose glyph has no dot.\n"
            "With --ascii, the 256 records of the half-width glyphs instead.",
            nullptr,
            {
                { O::Font, FontHelp },
                { O::Size, SizeHelp },
                { O::FaceIndex, FaceHelp },
                { O::FontOrder, OrderHelp },
                { O::FirstZone, ZoneHelp },
                { O::Table, "gb2312 (default) or gbk" },
                { O::Ascii, "the half-width glyphs' file of 256 records instead" },
                { O::AsciiFont,
                    "their font file (default: the face's own, or asc16 beside\nthis program)" },
                { O::Output, "write there, replacing it only once the whole run has succeeded" },
                { O::Display, "lay the bytes out for this controller ('list' names them)" },
                { O::Scan, "row (default: HZK16's own), page or column" },
                { O::ReverseBits, ReverseHelp },
                { O::Invert, InvertHelp },
            } },
        { CommandId::Fit, "fit", "which strings of a firmware are too large for its screen",
            "--screen <W>x<H> [<options>] [-t <text>]... [<file>...]",
            ".B \\-\\-screen\n.IR W x H\n.RI [ options ]\n.RB [ \\-t\n.IR text ]...\n.RI [ file "
            "...]",
            "Measures each string literal of the C and C++ files that holds a character beyond\n"
            "ASCII (each string of a translation file, each line of any other file, each text),\n"
            "as the compiler reads it, with the glyphs subset would write (full and\n"
            "half-width), and warns of each that is wider than a line of the screen or has more\n"
            "lines (\\n, or wrapped with --wrap) than the screen holds:\n"
            "    menu.c:12:20: warning: \"...\" is 150 dots wide, 22 more than the screen's 128",
            "The status is 1 where a string does not fit (0 with --warn-only) or after an\nerror, "
            "and 2 after a wrong command line.",
            {
                { O::Screen, "the screen (default: the --display's panel)" },
                { O::Display, "the controller, whose panel is the screen ('list' names them)" },
                { O::WarnOnly, "keep the status 0 where a string does not fit" },
                { O::Wrap, "wrap lines as an LVGL label does, and count them" },
                { O::LongMode,
                    "how a label shows a long string: wrap, dot, clip or\nscroll, as LVGL's long "
                    "modes (only what it cannot show\nis reported)" },
                { O::Format,
                    "measure as this format's library does: lvgl, lvgl-bin and\nbdf by the "
                    "glyphs' advances (and kerning); u8g2 as\nu8g2_GetUTF8Width(), the last glyph "
                    "to its ink's end; vlw\nand vlw-c as TFT_eSPI's textWidth(), a space 2/7 of "
                    "the\nline, the first and last glyph to their ink; the others\nby their "
                    "cells (the default)" },
                { O::Project, "with --font NAME, that font of a project file" },
                { O::Text, "take this text (UTF-8)" },
                { O::Range, "take these code points as glyphs to hold, never measured" },
                { O::Glyphs, "take these characters as glyphs to hold, never measured" },
                { O::CharacterSet, "take a whole character set, never measured" },
                { O::CharsetFile, "take the characters of a file's set, never measured" },
                { O::AllText, AllLinesHelp },
                { O::Encoding, EncodingHelp },
                { O::ExecCharset, CharsetHelp },
                { O::SkipCall, SkipCallHelp },
                { O::Keys, "of JSON and YAML files, the values of these keys\nalone (strings.*)" },
                { O::Font, FontHelp },
                { O::Size, SizeHelp },
                { O::FaceIndex, FaceHelp },
                { O::FontOrder, OrderHelp },
                { O::FirstZone, ZoneHelp },
                { O::AsciiFont, HalfWidthFontHelp },
                { O::Bpp, "as subset takes it (the advances are the same)" },
                { O::NoKerning, "measure lvgl and lvgl-bin without kerning" },
                { O::LineMetrics, "a face's lines from its glyphs (default) or face" },
            } },
        { CommandId::Build, "build", "every font of a project file (fonts.toml) in one run",
            "[<options>] [<file>]", ".RI [ options ]\n.RI [ file ]",
            "Builds every font of the project file (by default fonts.toml): a [defaults] table\n"
            "and a [[font]] table a font, each key one of subset's options by its long name, or\n"
            "name, output, format, faces (files, or families that fontconfig has), sources,\n"
            "translations and exclude (globs, ** across folders), ranges, text, skip-calls,\n"
            "budget (bytes, or \"64 KiB\"), screen and wrap (its strings measured as fit\n"
            "measures them); paths relative to the file. Each font is the one subset writes\n"
            "for the same options, and an output whose bytes would not change is not written.\n"
            "A font over its budget fails the run, and so does a character without a glyph.",
            "The status is 1 after an error in the file, its fonts or their inputs, or with\n"
            "--check where an output is out of date, and 2 after a wrong command line.",
            {
                { O::Check,
                    "write nothing; status 1, naming them, where an output is\nout of date" },
                { O::Depfile, "a make rule of every output on its inputs and fonts there" },
                { O::BuildPreview, "draw each font's strings with it into a folder" },
                { O::Quiet, "no table of the fonts" },
            } },
    };
    return all;
}

const CommandEntry* commandNamed(const QByteArray& name)
{
    for (const CommandEntry& command : commandTable()) {
        if (name == command.name)
            return &command;
    }
    return nullptr;
}

const std::vector<FormatEntry>& formatTable()
{
    static const std::vector<FormatEntry> all = {
        { FormatId::C, "c", false,
            "(the default): a header for C99 and C++, included by one file, with the records, a "
            "table of\ntheir GB2312 codes and one of their code points, and the functions\n"
            ".BR hzk16_glyph ()\nand\n.BR hzk16_glyph_unicode ().",
            FormatEntry::Glyphs::Records, writeCFormat },
        { FormatId::Bin, "bin", true,
            "for a serial flash: a big-endian 16-bit count n, n big-endian 16-bit codes in "
            "ascending order,\nthen the n records.",
            FormatEntry::Glyphs::Records,
            [](const GlyphTables& tables, const FormatOptions&) {
                return writeBinFormat(tables);
            } },
        { FormatId::Hzk16, "hzk16", true,
            "an HZK16 font file that holds the used records only, the others blank, and ends "
            "after the zone\nof the last one.",
            FormatEntry::Glyphs::Records,
            [](const GlyphTables& tables, const FormatOptions&) {
                return writeHzk16Format(tables.glyphs);
            } },
        { FormatId::Asm, "asm", false,
            "8051 assembler in A51 syntax, DB lines and a DW table of the codes.",
            FormatEntry::Glyphs::Records, writeAsmFormat },
        { FormatId::Lvgl, "lvgl", false,
            "an LVGL C font for LVGL 6.1 to 9: an\n.B lv_font_t\nnamed by\n.BR \\-\\-name ,\n"
            "each glyph's box of ink at 1 bit a dot (or as\n.B \\-\\-bpp\ngives, compressed at 2, "
            "3 and 4 bits unless\n.BR \\-\\-no\\-compress ),\nwith its offsets and advance, on "
            "the line of its glyphs' boxes (a bitmap face's and a file of records' cell; see\n"
            ".BR \\-\\-line\\-metrics ).",
            FormatEntry::Glyphs::InkByMetrics, nullptr, writeLvglFormat, lvglCFontProblem, true,
            nullptr, true },
        { FormatId::LvglBin, "lvgl-bin", true,
            "LVGL's binary font (its tables head, cmap, loca and glyf, and kern), which\n"
            ".BR lv_binfont_create ()\nloads from a file system or memory.",
            FormatEntry::Glyphs::InkByMetrics, nullptr,
            [](const InkedFont& font, const FormatOptions&) { return writeLvglBinFormat(font); },
            lvglFontProblem, true, nullptr, true },
        { FormatId::Flash, "flash", true,
            "a font for external flash, an SD card or a flash partition, read in place a glyph at "
            "a time: a header, a directory of pages of 256 code points, each page's record, "
            "descriptors of a fixed size and each glyph's pixels packed as LVGL packs them "
            "(compressed at 2 to 4 bits a pixel unless\n.BR \\-\\-no\\-compress ),\n"
            "little-endian with a CRC-32; a glyph's descriptor is found in three reads of at most "
            "36 bytes, and\n.B runtime/hzkfont.c\nreads it.",
            FormatEntry::Glyphs::InkByMetrics, nullptr,
            [](const InkedFont& font, const FormatOptions&) { return writeFlashFormat(font); },
            flashFontProblem, true, nullptr, false },
        { FormatId::Bdf, "bdf", false,
            "a BDF 2.1 font keyed by code point (ISO10646-1), each glyph with the face's own "
            "box, offsets and advance, the ascent and descent of the lvgl font's line, for\nu8g2's "
            "bdfconv, "
            "bdftopcf and FreeType.",
            FormatEntry::Glyphs::InkByMetrics, nullptr, writeBdfFormat },
        { FormatId::U8g2, "u8g2", false,
            "a u8g2 font, as a C array that u8g2 (and U8g2_for_Adafruit_GFX, U8g2_for_TFT_eSPI) "
            "takes as it is: each glyph with the face's own box, offsets and advance, its dots in "
            "u8g2's runs, the runs' fields chosen to make the font smallest.",
            FormatEntry::Glyphs::InkByMetrics, nullptr, writeU8g2Format, u8g2FontProblem },
        { FormatId::Vlw, "vlw", true,
            "TFT_eSPI's smooth font (Processing's .vlw, as\n.BR loadFont ()\nreads it from SPIFFS, "
            "LittleFS or an SD card): each glyph's box of 8-bit levels of ink, as at\n.BR "
            "\\-\\-bpp "
            "8 ,\nwith its offsets and advance.",
            FormatEntry::Glyphs::InkByMetrics, nullptr,
            [](const InkedFont& font, const FormatOptions&) { return writeVlwFormat(font); },
            vlwFontProblem, false, nullptr, false, 8 },
        { FormatId::VlwC, "vlw-c", false,
            "the same bytes as a C array for the sketch,\n.BR loadFont (array),\nin program memory "
            "(PROGMEM) unless\n.B \\-\\-storage\nnames other words.",
            FormatEntry::Glyphs::InkByMetrics, nullptr, writeVlwCFormat, vlwFontProblem, false,
            nullptr, false, 8, true },
        { FormatId::Text, "text", false,
            "the characters the inputs use, each once, in ascending order of code points, on one "
            "line of UTF-8: the list of symbols that other converters take (lv_font_conv's\n"
            ".BR \\-\\-symbols ).\nIt reads no font.",
            FormatEntry::Glyphs::None, nullptr, nullptr, nullptr, false, writeTextFormat },
        { FormatId::Ranges, "ranges", false,
            "the same characters as lv_font_conv's ranges: code points and runs of them in "
            "hexadecimal, a comma between them (0x20-0x7E,0x4E00), for its\n.BR \\-r .\n"
            "It reads no font.",
            FormatEntry::Glyphs::None, nullptr, nullptr, nullptr, false, writeRangesFormat },
    };
    return all;
}

std::optional<FormatId> formatNamed(const QByteArray& name)
{
    for (const FormatEntry& format : formatTable()) {
        if (name == format.name)
            return format.id;
    }
    return std::nullopt;
}

QByteArray formatNames()
{
    QByteArrayList names;
    for (const FormatEntry& format : formatTable())
        names << format.name;
    const QByteArray last = names.takeLast();
    return names.join(", ") + " or " + last;
}

std::optional<OptionId> commandOption(const CommandEntry& command, const QByteArray& name)
{
    const OptionEntry& help = optionEntry(OptionId::Help);
    if (name == help.name || name == help.shortName)
        return OptionId::Help;
    for (const CommandEntry::Option& option : command.options) {
        const OptionEntry& entry = optionEntry(option.id);
        if (name == entry.name || (entry.shortName && name == entry.shortName))
            return option.id;
    }
    return std::nullopt;
}

QByteArrayList optionsWithValue(const CommandEntry& command)
{
    QByteArrayList names;
    for (const CommandEntry::Option& option : command.options) {
        const OptionEntry& entry = optionEntry(option.id);
        if (!entry.value)
            continue;
        names << entry.name;
        if (entry.shortName)
            names << entry.shortName;
    }
    return names;
}

QByteArrayList optionChoices(OptionId id)
{
    QByteArrayList choices;
    switch (id) {
    case OptionId::Format:
        for (const FormatEntry& format : formatTable())
            choices << format.name;
        break;
    case OptionId::Display:
        choices << "list";
        for (const Display& display : displays())
            choices << display.name;
        break;
    case OptionId::Scan:
        choices = { "row", "page", "column" };
        break;
    case OptionId::Encoding:
    case OptionId::ExecCharset:
        choices = { "utf-8", "gbk" };
        break;
    case OptionId::Missing:
        choices = { "error", "skip" };
        break;
    case OptionId::CharacterSet:
        choices = characterSetNames();
        break;
    case OptionId::FontOrder:
        choices = { "rows", "columns" };
        break;
    case OptionId::Bpp:
        choices = { "1", "2", "3", "4", "8" };
        break;
    case OptionId::LineMetrics:
        choices = { "glyphs", "face" };
        break;
    case OptionId::LongMode:
        choices = { "wrap", "dot", "clip", "scroll" };
        break;
    case OptionId::Table:
        choices = { "gb2312", "gbk" };
        break;
    case OptionId::Storage:
        choices = { "code", "__code", "PROGMEM" };
        break;
    default:
        break;
    }
    return choices;
}

QByteArray bashCompletion()
{
    QByteArray commands;
    for (const CommandEntry& command : commandTable())
        commands += QByteArray(command.name) + ' ';
    QByteArray values;
    QByteArray files;
    for (const OptionEntry& option : optionTable()) {
        const QByteArray names = option.shortName ? QByteArray(option.shortName) + '|' + option.name
                                                  : QByteArray(option.name);
        if (const QByteArrayList choices = optionChoices(option.id); !choices.isEmpty()) {
            values += "    " + names + ")\n        COMPREPLY=($(compgen -W \"" + choices.join(' ')
                + "\" -- \"$cur\"))\n        return\n        ;;\n";
        } else if (option.value && QByteArray(option.value) == "file") {
            files += files.isEmpty() ? names : '|' + names;
        } else if (option.value) {
            values += "    " + names + ")\n        return\n        ;;\n";
        }
    }
    QByteArray options;
    for (const CommandEntry& command : commandTable()) {
        QByteArrayList names { optionEntry(OptionId::Help).shortName,
            optionEntry(OptionId::Help).name };
        for (const CommandEntry::Option& option : command.options) {
            const OptionEntry& entry = optionEntry(option.id);
            if (entry.shortName)
                names << entry.shortName;
            names << entry.name;
        }
        options += QByteArray("    ") + command.name + ") options=\"" + names.join(' ') + "\" ;;\n";
    }
    return "# bash completion of hzk16tool, made from its tables of commands, options and "
           "formats.\n"
           "_hzk16tool()\n"
           "{\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
           "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
           "        COMPREPLY=($(compgen -W \""
        + commands
        + "--help --version\" -- \"$cur\"))\n"
          "        return\n"
          "    fi\n"
          "    case $prev in\n"
        + values + "    " + files
        + ")\n"
          "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
          "        return\n"
          "        ;;\n"
          "    esac\n"
          "    local options=\n"
          "    case ${COMP_WORDS[1]} in\n"
        + options
        + "    esac\n"
          "    if [[ $cur == -* ]]; then\n"
          "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
          "    else\n"
          "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
          "    fi\n"
          "}\n"
          "complete -F _hzk16tool hzk16tool\n";
}

QByteArray usageLine(const CommandEntry* command)
{
    if (!command)
        return QByteArray("usage: ") + Program + ' ' + TopUsage + '\n';
    return QByteArray("usage: ") + Program + ' ' + command->name + ' ' + command->usage + '\n';
}

QByteArray helpText(const CommandEntry* command)
{
    QByteArray text = usageLine(command) + '\n';
    if (!command) {
        text += QByteArray(TopHelp) + "\n\nCommands:\n";
        for (const CommandEntry& each : commandTable()) {
            text += "   " + QByteArray(each.name).leftJustified(10, ' ')
                + QByteArray(each.summary).replace("\n", "\n" + QByteArray(13, ' ')) + '\n';
        }
        return text + "\n'hzk16tool <command> --help' tells of a command's options.\n";
    }
    text += QByteArray(command->description) + "\n\n";
    for (const CommandEntry::Option& option : command->options) {
        // The formats' names as their table has them, the first the default.
        QByteArray help = QByteArray(option.help)
                              .replace("@FORMATS@",
                                  QByteArray(formatTable().front().name) + " (default), "
                                      + formatNames().mid(
                                          qsizetype(std::strlen(formatTable().front().name) + 2)));
        text += optionLine(optionEntry(option.id), help.constData());
    }
    if (command->closing)
        text += '\n' + QByteArray(command->closing) + '\n';
    return text;
}

QByteArray manualPage(const QByteArray& pageTemplate)
{
    QByteArray synopsis;
    for (const CommandEntry& command : commandTable())
        synopsis
            += QByteArray(".B hzk16tool ") + command.name + '\n' + command.synopsis + "\n.br\n";
    synopsis += ".B hzk16tool\n.RB [ \\-\\-help | \\-\\-version ]";
    QByteArray options;
    for (const OptionEntry& option : optionTable()) {
        if (option.id == OptionId::Help)
            continue;
        const QByteArray words = option.id == OptionId::Format ? formatManual()
            : option.id == OptionId::Display                   ? displayManual()
                                                               : QByteArray(option.manual);
        options += ".TP\n" + manualNames(option) + '\n' + words + '\n';
    }
    const OptionEntry& help = optionEntry(OptionId::Help);
    options += ".TP\n" + manualNames(help) + '\n' + help.manual
        + "\n.TP\n.B \\-\\-version\nPrint "
          "the version.";
    return QByteArray(pageTemplate).replace("@SYNOPSIS@", synopsis).replace("@OPTIONS@", options);
}
