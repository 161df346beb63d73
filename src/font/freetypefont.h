// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "fontsource.h"

#include <memory>

// A font file that FreeType reads (PCF, gzipped or not, BDF, TrueType, OpenType and their
// collections), told by its content, at one size: a bitmap face gives its strike of that size, an
// outline face is rendered at it in one bit a dot. Glyphs are keyed by their code page 936 codes,
// so that every character of the code page can be served.
//
// Each glyph's dots are moved into the cell whole, never scaled or redrawn, from one origin for
// the face: where the face's ascent and descent at the size add up to the cell's height, its
// baseline (so that a face made for the cell, as GNU Unifont's is for 16, fills it as its
// designer drew it); otherwise the one that centres the face's ideographs in the cell. A glyph
// that would cross the cell's edge from there is moved in just enough; one larger than the cell
// is cut, with a warning.
class FreetypeFont : public FontSource
{
public:
    struct Options {
        // The cell's height (the full-width cell is as wide, the half-width one half as wide);
        // nothing for a bitmap face's only strike, or 16.
        std::optional<int> size;
        int faceIndex = 0;
        // How glyphs with levels of ink are hinted, as lv_font_conv names it: light hinting, by
        // FreeType's auto-hinter where the face asks for it (the default); never by the
        // auto-hinter; always by it.
        enum class Hinting { Light, AutohintOff, AutohintStrong };
        Hinting hinting = Hinting::Light;
    };

    // The face of the file at path, named name in messages; nothing with error set where it cannot
    // be read, and with notAFace set too where the file does not begin as a face does (the caller
    // may then read it as a file of records).
    static std::unique_ptr<FreetypeFont> open(const QByteArray& path, const QString& name,
        const Options& options, QString* error, bool* notAFace);
    ~FreetypeFont() override;

    // The same face for the half-width glyphs: a cell half as wide, the same origin.
    std::unique_ptr<FontSource> halfWidth() const override;

    CellSize cell() const override { return m_cell; }
    QByteArray description() const override;
    QString name() const override;
    std::optional<InternalCode> codeOf(char32_t character) const override;
    QByteArray codeName() const override { return "code page 936"; }
    bool keyedByCode() const override { return false; }
    Glyph glyph(char32_t character, std::optional<InternalCode> code) const override;
    int baseline() const override;
    bool drawsOutlines() const override;
    // The face's ascender and descender at its size, rounded to whole dots as FreeType scales
    // them; a bitmap strike's cell.
    GlyphLine ownLine() const override;
    Inked inkedGlyph(
        char32_t character, std::optional<InternalCode> code, int depth = 1) const override;

    bool hasGlyph(char32_t character) const override;
    // The face's kerning (faceKerning()) scaled from its units to its size, as LVGL's converter
    // scales it; none for a bitmap face.
    std::vector<GlyphKerning> kerning(const std::vector<char32_t>& characters) const override;
    bool hasKerning() const override;
    // Its face opened once more, in a FreeType library of its own.
    std::unique_ptr<FontSource> replica() const override;
    struct Face;

private:
    FreetypeFont(std::shared_ptr<Face> face, CellSize cell);
    bool load(char32_t character, std::optional<InternalCode> code, QString* message,
        bool levels = false) const;

    std::shared_ptr<Face> m_face;
    CellSize m_cell;
};
