// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "bitmap/inkedglyph.h"
#include "layout/layout.h"

#include <QByteArray>

#include <optional>
#include <vector>

// The formats a set of glyphs is written in, each a pure function of tables already laid out (in
// ascending order of their codes) and its options, byte for byte the same on any machine. A
// writer prints bytes: it knows no layout but the words that describe it. The README gives each
// format byte by byte.

struct GlyphTables {
    // The full-width glyphs, and the half-width ones of printable ASCII characters in a second
    // table where asked for.
    GlyphTable glyphs;
    std::optional<GlyphTable> ascii;
};

struct FormatOptions {
    // The prefix of every name: hzk16_glyph(), HZK16_COUNT.
    QByteArray prefix = "hzk16";
    // The words that place the C tables in the target's memory (code, __code, PROGMEM), if any.
    QByteArray storage;
    // The layout the bytes are in, and the controller they are for, if one was named: for the
    // outputs' words.
    Layout layout;
    QByteArray display;
    // For the LVGL C font: the header it includes instead of LVGL's own (--lv-include), and the
    // font LVGL 8.2 and later draw what it lacks from (--fallback), if any.
    QByteArray lvglInclude;
    QByteArray fallback;
};

// A C99 and C++ header, for one file to include: the records, the tables of GB2312 codes and of
// code points, and the functions that find a glyph by either; the half-width table and its
// function where asked for.
QByteArray writeCFormat(const GlyphTables& tables, const FormatOptions& options);

// 8051 assembler in A51 syntax, for a code segment of the firmware's own: a label and a comment a
// glyph, its record in DB lines, and a DW table of the codes; the half-width table after them.
QByteArray writeAsmFormat(const GlyphTables& tables, const FormatOptions& options);

// For a serial flash: big-endian u16 n, n big-endian u16 codes in ascending order, then the n
// records in the same order; the half-width table the same way after it, where asked for.
QByteArray writeBinFormat(const GlyphTables& tables);

// An HZK font file holding only these glyphs' records (laid out in rows), the others blank, up to
// the end of the zone of the last one.
QByteArray writeHzk16Format(const GlyphTable& table);

// The glyphs for the formats that place each glyph by its own metrics (lvgl, lvgl-bin, bdf): one
// table of every character, in ascending order of code points, on lines as high as the cell.
struct InkedFont {
    CellSize cell;
    // The rows of a line above its baseline.
    int baseline = 0;
    // What the glyphs come from, as an output's opening comment names it.
    QByteArray source;
    // The bits of a pixel, each a level of ink where more than 1.
    int depth = 1;
    // How a format that can packs each glyph's pixels: as they are; or run-length coded as LVGL
    // decodes them, its rows first each XORed with the one above, or not.
    enum class Packing { Plain, RunsOfRowChanges, Runs };
    Packing packing = Packing::Plain;
    struct Entry {
        char32_t character = 0;
        InkedGlyph glyph;
    };
    std::vector<Entry> glyphs;
    // The kerning between glyphs, by their places in glyphs, in the order of the left one's
    // place, then the right one's.
    std::vector<GlyphKerning> kerning;
    // The line the glyphs sit on, where it is not the cell's.
    std::optional<GlyphLine> ownLine;
    // The glyphs of A, 1, g and ( in the font the glyphs come from, whichever it has, whether or
    // not the glyphs hold them: what u8g2's header takes its lines from.
    std::vector<Entry> marks;

    GlyphLine line() const
    {
        return ownLine.value_or(GlyphLine { baseline, cell.height - baseline });
    }
};

// The characters, in ascending order of code points, each once, on one line of UTF-8.
QByteArray writeTextFormat(const std::vector<char32_t>& characters);
// The same as lv_font_conv's ranges: "0x20-0x7E,0x4E00\n", a run of three or more consecutive code
// points as a range.
QByteArray writeRangesFormat(const std::vector<char32_t>& characters);

// An LVGL C font (lv_font_t, lv_font_fmt_txt_dsc_t) at the font's depth, plain or compressed as
// its packing says, named by the prefix, for LVGL 6.1 to 9: what a version cannot draw stops its
// build with an #error that says why.
QByteArray writeLvglFormat(const InkedFont& font, const FormatOptions& options);
// How the LVGL fonts pack glyphs of depth bits a pixel: compressed at 2, 3 and 4, which LVGL
// decompresses, each row first XORed with the one above unless not prefiltered, and plain where
// not compressed; plain at 1 and 8 bits, which LVGL does not decompress.
InkedFont::Packing lvglPacking(int depth, bool compress, bool prefilter);
// Why an LVGL font, C or binary, cannot hold the glyphs, where it cannot (LVGL loads the binary
// one into the same structures): a glyph whose box, offset or
// advance, or the bitmaps' total, passes the bit fields of lv_font_fmt_txt_glyph_dsc_t (box_w and
// box_h 8 bits, ofs_x and ofs_y signed 8 bits, adv_w 12 bits in sixteenths, bitmap_index 20).
std::optional<QByteArray> lvglFontProblem(const InkedFont& font);
// What keeps a glyph's box and offsets out of the fields of LVGL's glyph description (box_w and
// box_h 8 bits, ofs_x and ofs_y signed 8 bits), which the font for flash has too.
QByteArrayList lvglBoxProblems(const InkedGlyph& glyph);
// The same for the C font, whose bitmaps may pass 1 MiB: LVGL's large layout
// (LV_FONT_FMT_TXT_LARGE, which the font asks for with an #error where it is not set) holds them.
std::optional<QByteArray> lvglCFontProblem(const InkedFont& font);
// How far LVGL moves the pen on between each pair's glyphs beyond the first one's advance, in
// sixteenths of a dot, from the kerning as its fonts hold it (each pair's value in 4.4 fixed point
// of the font's kern_scale): a value for each pair, in their order.
std::vector<int> lvglKerning16(const std::vector<GlyphKerning>& kerning);
// LVGL's binary font (its tables head, cmap, loca and glyf, and kern where the glyphs are kerned),
// as lv_binfont_create() loads it.
QByteArray writeLvglBinFormat(const InkedFont& font);
// A glyph's pixels packed as the LVGL fonts pack them, from a byte of their own.
QByteArray lvglPackedGlyph(const GlyphBitmap& ink, int depth, InkedFont::Packing packing);
// A font for external flash, read in place a glyph at a time (the layout of docs/formats.md): a
// header of 64 bytes, a directory of pages of 256 code points, each page's record (its first
// glyph's number and a bitmap of the code points it has), descriptors of 8 bytes in the order of
// the code points, and each glyph's pixels packed as LVGL packs them; little-endian, with a
// CRC-32 of all that follows the header.
QByteArray writeFlashFormat(const InkedFont& font);
// Why a font for flash cannot hold the glyphs, where it cannot: a depth of 3 bits, a box past 255
// dots a side, an offset past a signed byte, an advance or a line past 255 dots, bitmaps past
// 16 MiB.
std::optional<QByteArray> flashFontProblem(const InkedFont& font);
// A u8g2 font (u8g2's own format: its header, each glyph's box, offsets and advance and its dots
// in runs, the glyphs from U+0100 on behind a jump table), as a C array named by the prefix that
// u8g2 compiles as it is, the runs' fields chosen to make it smallest.
QByteArray writeU8g2Format(const InkedFont& font, const FormatOptions& options);
// The font's bytes that the array holds.
QByteArray u8g2FontData(const InkedFont& font);
// Why a u8g2 font cannot hold the glyphs, where it cannot: a code point past U+FFFF, a box of more
// than 255 dots a side, an offset or advance past -128 to 127, a glyph's record of more than 255
// bytes.
std::optional<QByteArray> u8g2FontProblem(const InkedFont& font);
// TFT_eSPI's smooth font (Processing's .vlw, as its loadFont() reads it): each glyph's box of 8-bit
// levels of ink with its offsets and advance, the glyphs in ascending order of code points.
QByteArray writeVlwFormat(const InkedFont& font);
// The same bytes as a C array named by the prefix, for loadFont(array), placed by the storage's
// words (PROGMEM by default).
QByteArray writeVlwCFormat(const InkedFont& font, const FormatOptions& options);
// Why a TFT_eSPI font cannot hold the glyphs, where it cannot: a code point past U+FFFF, a box of
// more than 255 dots a side, an advance past 0 to 255, a left offset past -128 to 127.
std::optional<QByteArray> vlwFontProblem(const InkedFont& font);
// A BDF 2.1 font keyed by code point (ISO10646-1), the prefix its family's name.
QByteArray writeBdfFormat(const InkedFont& font, const FormatOptions& options);

// A count of things, in the singular for one: "1 character", "7445 characters" (noun plural).
QByteArray counted(qsizetype count, const QByteArray& noun);

// What a comment calls a character: "U+6E29 温", "U+0020 space".
QByteArray characterComment(char32_t character);
// The bytes as C's hexadecimal constants (0x3f,), perLine a line, each line begun with a line
// break and lead, appended to out.
void appendHexList(QByteArray& out, QByteArrayView bytes, int perLine, QByteArrayView lead);

// Whether text can be a C identifier (and so a prefix of names).
bool isIdentifier(const QByteArray& text);
// Why an identifier cannot name a font, which the outputs use as a name of their own (lvgl's
// lv_font_t, a prefix's glyph table) beside the firmware's: "a keyword of C or C++", "a type of
// the output's", "a name every program defines"; null where it can.
const char* reservedName(const QByteArray& name);
// The prefix of names that an output file's name gives, so that two fonts of one firmware do not
// clash: its base name up to the first dot, with every character that no identifier holds as an
// underscore ("fonts/menu16.h" gives menu16, "status-12.c" status_12), and font_ before one that
// a digit begins or that is reserved ("16x16.h" font_16x16, "main.c" font_main); the fallback
// where nothing is left, and for a device (/dev/stdout).
QByteArray prefixFromFileName(const QByteArray& path, const QByteArray& fallback);

// What the comment beside a record names: its character and code, "温 CEC2H", "A 41H", "space 20H".
QByteArray recordName(const LaidOutGlyph& glyph);

// What an output's opening comment says of its glyphs and their layout, as one paragraph.
QByteArray tablesDescription(const GlyphTables& tables, const FormatOptions& options);
// The layout as the options that give it, for a line of its own: "Layout: --scan page, for the
// SSD1306 (--display ssd1306).".
QByteArray layoutLine(const FormatOptions& options);
// Text broken into lines of at most width characters, each line begun with lead.
QByteArray wrapped(const QByteArray& text, const QByteArray& lead, int width);
