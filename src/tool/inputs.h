// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

// Reading what the commands read: the font files, and the inputs scanned for their characters.

#include "glyphoptions.h"

#include "font/fontsource.h"
#include "scan/sourcescanner.h"
#include "select/glyphselection.h"

#include <QByteArray>
#include <QHash>

#include <memory>
#include <optional>

// What a note says of a draw call given text that no literal holds, behind the call's name.
inline constexpr char RunTimeTextNote[]
    = " draws text that no literal holds: its glyphs are known only when the firmware runs";

// The font file that --font names, or hzk16 beside the program; the same for the half-width file
// asc16 (its path in path). Nothing, after the error is reported.
std::unique_ptr<FontSource> loadFont(const GlyphOptions& options);
std::unique_ptr<FontSource> loadAsciiFont(
    const GlyphOptions& options, const FontSource& font, QByteArray* path);
QByteArray fontPath(const std::optional<QByteArray>& given);
// Whether a font given names a family that fontconfig finds rather than a file: a name in UTF-8
// without a slash that no file has.
bool namesFamily(const QByteArray& given);
// Every font file the options name, the first's path (or the default) first.
QByteArrayList fontPaths(const GlyphOptions& options);
// Both: the font and its half-width glyphs; nothing, after the error is reported.
struct Fonts {
    std::unique_ptr<FontSource> font;
    std::unique_ptr<FontSource> ascii;
    // Whether the half-width glyphs come from the font's own faces.
    bool asciiFromFont = false;
};
std::optional<Fonts> loadFonts(const GlyphOptions& options);

// What is told the literals of the inputs: each input, by its index in the options' list, before
// its literals, and the end of the last.
class InputLiterals : public LiteralSink
{
public:
    virtual void setSource(int index) = 0;
    virtual void finish() { }
    // Whether the literals to come are of no more use, so that reading may stop.
    virtual bool enough() const { return false; }
};

// Scans each input, in order, into uses (and literals, where given); false after reporting why
// one could not be read or decoded (the others are scanned all the same).
bool scanInputs(
    const GlyphOptions& options, CharacterUses& uses, InputLiterals* literals = nullptr);

// The fonts and the glyphs of the characters that the inputs use (the half-width ones where asked
// for), once the output is known to be none of the inputs; nothing after reporting why not.
struct SelectedGlyphs {
    std::unique_ptr<FontSource> font;
    std::unique_ptr<FontSource> ascii;
    // Whether the half-width glyphs come from the font's own faces, and otherwise their file.
    bool asciiFromFont = false;
    QByteArray asciiPath;
    GlyphSelection selection;
    // Every character the inputs use, at its first use.
    std::vector<CharacterUses::Use> uses;
};
// The kerning between the glyphs of the characters (FontSource::kerning()), by their places in the
// list, where ascii gives the printable ASCII ones: those of the font's own faces kern with its
// others, those of a font of their own among themselves.
std::vector<GlyphKerning> kerningOf(const FontSource& font, const FontSource* ascii,
    bool asciiFromFont, const std::vector<char32_t>& characters);
// The kerning of an LVGL font of the characters' glyphs, as LVGL moves the pen on between each
// pair beyond the first glyph's advance (lvglKerning16()), in sixteenths of a dot, by the pair of
// characters (the left one in the high 32 bits); characters without a glyph left out.
using PairKerning = QHash<quint64, int>;
PairKerning lvglPairKerning(const FontSource& font, const FontSource* ascii, bool asciiFromFont,
    const std::vector<char32_t>& characters);
inline quint64 kerningPair(char32_t left, char32_t right) { return quint64(left) << 32 | right; }
// How far the pen moves on past a kerned glyph, in whole dots, as LVGL rounds it: its advance and
// the pair's kerning together, both in sixteenths of a dot.
inline int kernedAdvance(int advance16, int kerning16) { return (advance16 + kerning16 + 8) >> 4; }
// Whether a format's library is TFT_eSPI, whose smooth fonts place a space of their own width
// (tftSpaceWidth()) whatever the font's space glyph.
inline bool drawnByTftEspi(FormatId format)
{
    return format == FormatId::Vlw || format == FormatId::VlwC;
}
// TFT_eSPI's space: (ascent + descent) * 2 / 7 of its font's line.
inline int tftSpaceWidth(const GlyphLine& line) { return line.height() * 2 / 7; }
// The literals of the scan are told to literals too, where given.
std::optional<SelectedGlyphs> selectFromInputs(
    const GlyphOptions& options, InputLiterals* literals = nullptr);
