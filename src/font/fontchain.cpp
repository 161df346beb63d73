// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "fontchain.h"

#include "common/charactername.h"

#include <QByteArrayList>
#include <QStringList>

#include <algorithm>

FontChain::FontChain(std::vector<std::unique_ptr<FontSource>> fonts)
    : m_fonts(std::move(fonts))
{
}

QByteArray FontChain::description() const
{
    QByteArrayList each;
    for (const std::unique_ptr<FontSource>& font : m_fonts)
        each << font->description();
    return each.join(", else ");
}

QString FontChain::name() const
{
    QStringList each;
    for (const std::unique_ptr<FontSource>& font : m_fonts)
        each << font->name();
    return each.join(QStringLiteral(", else "));
}

std::optional<InternalCode> FontChain::codeOf(char32_t character) const
{
    return m_fonts.front()->codeOf(character);
}

namespace
{

bool found(const FontSource::Glyph& glyph) { return glyph.bitmap.has_value(); }
bool found(const FontSource::Inked& glyph) { return glyph.glyph.has_value(); }
bool blank(const FontSource::Glyph& glyph) { return glyph.bitmap->isBlank(); }
bool blank(const FontSource::Inked& glyph) { return glyph.glyph->ink.isBlank(); }

// The glyph of the first font that has one, get()'s of each, past one without a dot where the
// character is drawn with ink and a later font's glyph has dots.
template <typename Found, typename Get>
Found firstGlyph(const std::vector<std::unique_ptr<FontSource>>& fonts, char32_t character,
    std::optional<InternalCode> code, const Get& get)
{
    Found first = get(*fonts.front());
    std::size_t from = 0;
    for (std::size_t i = 1; !found(first) && i < fonts.size(); ++i) {
        if (Found next = get(*fonts[i]); found(next)) {
            first = std::move(next);
            from = i;
        }
    }
    if (!found(first)) {
        first.message += QStringLiteral(", nor do the fonts after it");
        return first;
    }
    if (!blank(first) || !drawnWithInk(character))
        return first;
    const QString blankOne = QStringLiteral("the glyph of %1 in %2 has no dot")
                                 .arg(characterName(character, code), fonts[from]->name());
    for (std::size_t i = from + 1; i < fonts.size(); ++i) {
        if (Found next = get(*fonts[i]); found(next) && !blank(next)) {
            const QString taken = QStringLiteral("%1: it is taken from %2, whose glyph has dots")
                                      .arg(blankOne, fonts[i]->name());
            next.warning
                = next.warning.isEmpty() ? taken : taken + QStringLiteral("; ") + next.warning;
            return next;
        }
    }
    const QString none = from + 1 < fonts.size()
        ? QStringLiteral("%1, nor has any font after it one with dots").arg(blankOne)
        : blankOne;
    first.warning = first.warning.isEmpty() ? none : none + QStringLiteral("; ") + first.warning;
    first.blankTold = true;
    return first;
}

} // namespace

FontSource::Glyph FontChain::glyph(char32_t character, std::optional<InternalCode> code) const
{
    return firstGlyph<Glyph>(m_fonts, character, code,
        [&](const FontSource& font) { return font.glyph(character, code); });
}

FontSource::Inked FontChain::inkedGlyph(
    char32_t character, std::optional<InternalCode> code, int depth) const
{
    return firstGlyph<Inked>(m_fonts, character, code,
        [&](const FontSource& font) { return font.inkedGlyph(character, code, depth); });
}

bool FontChain::hasGlyph(char32_t character) const
{
    return std::any_of(m_fonts.begin(), m_fonts.end(),
        [character](const std::unique_ptr<FontSource>& font) { return font->hasGlyph(character); });
}

std::vector<GlyphKerning> FontChain::kerning(const std::vector<char32_t>& characters) const
{
    std::vector<const FontSource*> fonts;
    for (const std::unique_ptr<FontSource>& font : m_fonts)
        fonts.push_back(font.get());
    // Each glyph from the first font that has it.
    return kerningWithin(characters, fonts, [&](std::size_t place) {
        for (std::size_t f = 0; f < fonts.size(); ++f) {
            if (fonts[f]->hasGlyph(characters[place]))
                return int(f);
        }
        return -1;
    });
}

bool FontChain::hasKerning() const
{
    return std::any_of(m_fonts.begin(), m_fonts.end(),
        [](const std::unique_ptr<FontSource>& font) { return font->hasKerning(); });
}

std::unique_ptr<FontSource> FontChain::replica() const
{
    std::vector<std::unique_ptr<FontSource>> fonts;
    for (const std::unique_ptr<FontSource>& font : m_fonts) {
        std::unique_ptr<FontSource> copy = font->replica();
        if (!copy)
            return nullptr;
        fonts.push_back(std::move(copy));
    }
    return std::make_unique<FontChain>(std::move(fonts));
}
