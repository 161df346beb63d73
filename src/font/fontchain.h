// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "fontsource.h"

#include <memory>
#include <vector>

// Several fonts as one: each character's glyph from the first that has one (Latin from one face,
// Chinese from another), or, where that glyph has no dot and the character is drawn with ink
// (an empty outline), from the first after it whose glyph has dots. The first font gives the cell,
// the baseline and the codes.
class FontChain : public FontSource
{
public:
    explicit FontChain(std::vector<std::unique_ptr<FontSource>> fonts);

    CellSize cell() const override { return m_fonts.front()->cell(); }
    QByteArray description() const override;
    QString name() const override;
    std::optional<InternalCode> codeOf(char32_t character) const override;
    QByteArray codeName() const override { return m_fonts.front()->codeName(); }
    bool keyedByCode() const override { return m_fonts.front()->keyedByCode(); }
    int baseline() const override { return m_fonts.front()->baseline(); }
    bool drawsOutlines() const override { return m_fonts.front()->drawsOutlines(); }
    GlyphLine ownLine() const override { return m_fonts.front()->ownLine(); }
    // The first font's glyph, or else the next's; where none has one, why the first has none. A
    // glyph taken past one without a dot says so in its warning, as does one that none has dots
    // for.
    Glyph glyph(char32_t character, std::optional<InternalCode> code) const override;
    Inked inkedGlyph(
        char32_t character, std::optional<InternalCode> code, int depth = 1) const override;
    bool hasGlyph(char32_t character) const override;
    // Each font's kerning between the glyphs it gives, none between glyphs of two fonts.
    std::vector<GlyphKerning> kerning(const std::vector<char32_t>& characters) const override;
    bool hasKerning() const override;
    std::unique_ptr<FontSource> replica() const override;

    const std::vector<std::unique_ptr<FontSource>>& fonts() const { return m_fonts; }

private:
    std::vector<std::unique_ptr<FontSource>> m_fonts;
};
