// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "bitmap/glyphbitmap.h"
#include "bitmap/inkedglyph.h"
#include "common/types.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The largest glyph a screen uses, in pixels a side: the largest size a font is read at, and so
// the largest strike taken. A glyph's own box may reach past its size, at most to twice it.
constexpr int MaximumGlyphSize = 128;
constexpr int MaximumGlyphBox = 2 * MaximumGlyphSize;

// Where glyphs come from: a font file of one kind or another, read whole before a run. Each gives
// its cell's size and, for a character, its glyph in that cell or why it has none.
class FontSource
{
public:
    virtual ~FontSource() = default;

    // The size of every glyph's cell.
    virtual CellSize cell() const = 0;
    // What an output's opening comment calls the source: "an HZK16 font file".
    virtual QByteArray description() const = 0;
    // What messages call it: "the font file 'hzk16'".
    virtual QString name() const = 0;

    // The code a character's glyph is kept under: its cell of GB2312's grid for a file of that
    // grid (the default, gridCodeOf(): the cell hzk16view reads), its code page 936 code for a
    // face that serves the whole code page.
    virtual std::optional<InternalCode> codeOf(char32_t character) const;
    // What those codes are, in an output's words.
    virtual QByteArray codeName() const { return "GB2312"; }
    // Whether a glyph is found by its code alone, as in a file of records, or by its code point,
    // as in a face, which serves a character without a code too.
    virtual bool keyedByCode() const { return true; }

    // The glyph of a character, with its code where it has one; or, in message, why there is
    // none ("'丂' (U+4E02) has no GB2312 code", "the glyph of ... lies beyond the end of the font
    // file 'hzk16' (45150 bytes)"). A glyph that had to be cut to fit the cell says so in
    // warning, and so does one taken from elsewhere than the font asked; blankTold where the
    // warning says that the glyph has no dot.
    struct Glyph {
        std::optional<GlyphBitmap> bitmap;
        QString message;
        QString warning;
        bool blankTold = false;
    };
    virtual Glyph glyph(char32_t character, std::optional<InternalCode> code) const = 0;

    // Where the record of a glyph kept under code starts in a file of records, counted in bytes
    // from the file's start (it may lie before it, or past its end); nothing for a face, whose
    // glyphs are kept by code point.
    virtual std::optional<qint64> recordStart(InternalCode) const { return std::nullopt; }

    // The cell's baseline, as the rows of the cell above it. A file of records says nothing of
    // it: its glyphs are taken to stand an eighth of the cell above its bottom, on the 14th row of
    // 16, as HZK16's and Unifont's do.
    virtual int baseline() const;
    // Whether its glyphs are drawn from outlines at its size, so that their ink, not a cell, is
    // what a line must hold: a scalable face's; a bitmap strike's and a file of records' are kept
    // as dots in cells of their own.
    virtual bool drawsOutlines() const { return false; }
    // The line of its glyphs as the font itself gives it at its size: a face's ascender and
    // descender; by default the cell's rows above and below its baseline.
    virtual GlyphLine ownLine() const { return { baseline(), cell().height - baseline() }; }
    // The glyph as a library that places glyphs by their own metrics takes it: its ink, where the
    // ink lies from the pen, and the pen's advance, uncut where the cell had to cut it; or, in
    // message, why there is none. By default the glyph in its cell, the pen at the cell's left
    // edge and the advance the cell's width. At a depth of more than one bit a dot, each dot's
    // level of ink (a face's coverage as FreeType draws it with light hinting; a dot of a bitmap
    // full or none).
    struct Inked {
        std::optional<InkedGlyph> glyph;
        QString message;
        QString warning = {};
        bool blankTold = false;
    };
    virtual Inked inkedGlyph(
        char32_t character, std::optional<InternalCode> code, int depth = 1) const;
    // Whether there is a glyph of the character (by default, whether glyph() gives one).
    virtual bool hasGlyph(char32_t character) const;
    // The kerning between the glyphs of the characters, each of which the font has a glyph for,
    // in dots at its size: a face's own (faceKerning()), none by default.
    virtual std::vector<GlyphKerning> kerning(const std::vector<char32_t>& characters) const
    {
        (void)characters;
        return {};
    }
    // Whether it kerns any glyphs at all.
    virtual bool hasKerning() const { return false; }
    // Whether its kerning is already LVGL's, in whole sixteenths of a dot as an LVGL font scales
    // it (a font built for LVGL, read back), to be taken as it is rather than made LVGL's.
    virtual bool kernsAsLvgl() const { return false; }
    // The same font, to read glyphs from on another thread while this one is read: none where it
    // cannot be made (the caller then reads every glyph on one thread).
    virtual std::unique_ptr<FontSource> replica() const { return nullptr; }
    // The same glyphs in a cell half as wide, for the half-width ones of a font that keeps its
    // glyphs by code point (a face); none for a file of records, whose half-width glyphs are a
    // file of their own.
    virtual std::unique_ptr<FontSource> halfWidth() const { return nullptr; }
};

// The kerning between the characters' glyphs where each comes from one of the fonts
// (fontOf(place) the index of its font in fonts, or -1 for none): each font's kerning between its
// own glyphs alone, none between glyphs of two fonts, by the places in the list, in the order of
// the left one's place, then the right one's.
std::vector<GlyphKerning> kerningWithin(const std::vector<char32_t>& characters,
    const std::vector<const FontSource*>& fonts, const std::function<int(std::size_t)>& fontOf);
