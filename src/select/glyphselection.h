// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "bitmap/glyphbitmap.h"
#include "bitmap/inkedglyph.h"
#include "common/types.h"
#include "scan/sourcescanner.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

class FontSource;

// What a run has to say about a place in its inputs.
struct Diagnostic {
    enum class Severity { Warning, Error };
    Severity severity = Severity::Error;
    // The input, as an index into the run's list of them, and the place in it.
    int source = 0;
    SourcePosition position;
    QString message;
};

// The first use of every character that the scanners find, in the order found.
class CharacterUses : public CharacterSink
{
public:
    struct Use {
        char32_t character = 0;
        int source = 0;
        SourcePosition position;
    };

    // The input whose characters come next.
    void setSource(int source) { m_source = source; }
    void found(char32_t character, SourcePosition position) override;

    const std::vector<Use>& uses() const { return m_uses; }
    // The first use of a character, where it has been found.
    std::optional<Use> firstUse(char32_t character) const;

private:
    std::vector<quint64> m_seen = std::vector<quint64>(0x110000 / 64);
    std::vector<Use> m_uses;
    QHash<char32_t, std::size_t> m_index;
    int m_source = 0;
};

// What becomes of a character that has no glyph: an error, or a warning and no glyph.
enum class MissingGlyphs { Error, Skip };

// A character's glyph: its code (the GB2312 code, or the character itself for a half-width one),
// the character, its dots.
struct SelectedGlyph {
    InternalCode code = 0;
    char32_t character = 0;
    GlyphBitmap bitmap;
    // Instead of the bitmap, where the glyphs are asked for by their own metrics.
    std::optional<InkedGlyph> inked;

    // How far the pen moves on past it, in whole dots, as the format's reader places it: the
    // cell's width, or by its own metrics its advance, rounded as LVGL rounds it.
    int advance() const { return inked ? inked->advance() : bitmap.width(); }
};

struct GlyphSelection {
    // The full-width glyphs, one a character, in ascending order of their codes.
    std::vector<SelectedGlyph> glyphs;
    // The half-width ones of the printable ASCII characters used, in ascending order, where they
    // are asked for.
    std::vector<SelectedGlyph> ascii;
    // In the order of the uses they are about.
    std::vector<Diagnostic> diagnostics;
    bool failed = false;
    // Of the sources whose missing glyphs are counted (whole character sets), the characters that
    // have no glyph and those whose glyph has no dot, in the order of the uses.
    std::vector<CharacterUses::Use> lacking;
    std::vector<CharacterUses::Use> blank;
};

// The glyphs of the characters used: those beyond ASCII from font, keyed by the codes it keeps
// them under (GB2312's, or with gb2312Only always GB2312's; two characters of one code, · and ・,
// get a glyph each); the printable ASCII characters (0x20 to 0x7E) from ascii, where it is given.
// A character the source has no glyph for is an error (or, skipped, a warning); a glyph without a
// dot, for a character other than the spaces, and one cut to fit its cell, a warning. How the
// glyphs are taken: in their cells under their codes (a character without a code has none), or
// inked, by their own metrics (uncut) and keyed by code point alone.
enum class GlyphForm { Cell, Inked };
// Why a face's character beyond ASCII has no glyph among glyphs kept under codes: it has no code
// (a file of records says so itself, as it finds glyphs by their codes alone).
std::optional<QString> withoutCode(
    char32_t character, std::optional<InternalCode> code, const FontSource& font);
// Inked glyphs at a depth of more than one bit a dot hold each dot's level
// (FontSource::inkedGlyph).
// A use of one of the counted sources (counted[source] set) whose glyph is missing or has no dot
// is no diagnostic: it is counted in lacking or blank, and fails nothing.
GlyphSelection selectGlyphs(const std::vector<CharacterUses::Use>& uses, const FontSource& font,
    MissingGlyphs missing, const FontSource* ascii = nullptr, bool gb2312Only = false,
    GlyphForm form = GlyphForm::Cell, int depth = 1, const std::vector<char>& counted = {});

// The line that glyphs of the form are measured and drawn on, where it is known before they are
// drawn: the cell's for glyphs in their cells and for glyphs placed by their own metrics from a
// font that keeps them as dots (a bitmap strike, a file of records), and with faceLines a face's
// own ascender and descender; nothing where the extent of the glyphs' ink makes it
// (GlyphLineOfBoxes), as for a face's glyphs by default.
std::optional<GlyphLine> givenLine(const FontSource& font, GlyphForm form, bool faceLines);
// The line that the boxes of a font's glyphs make; for a font of no glyph at all, its own.
GlyphLine lineOfBoxes(const GlyphLineOfBoxes& boxes, const FontSource& font);
// The line of the selection's glyphs of the form (the full-width and the half-width ones) from
// font.
GlyphLine lineOf(
    const GlyphSelection& selection, const FontSource& font, GlyphForm form, bool faceLines);
