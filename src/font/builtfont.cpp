// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "builtfont.h"

#include "common/charactername.h"
#include "common/codepage936.h"
#include "common/gb2312.h"

#include <algorithm>

QString BuiltFont::name() const { return QStringLiteral("the font file '%1'").arg(m_name); }

std::optional<InternalCode> BuiltFont::codeOf(char32_t character) const
{
    if (const std::optional<InternalCode> code = doubleByteCodeOf(character))
        return code;
    return gb2312CodeOf(character);
}

FontSource::Glyph BuiltFont::glyph(char32_t character, std::optional<InternalCode> code) const
{
    const Inked inked = inkedGlyph(character, code);
    if (!inked.glyph)
        return { std::nullopt, inked.message, {} };
    const InkedGlyph& g = *inked.glyph;
    GlyphBitmap cell(m_cell);
    bool cut = false;
    const int top = m_ascent - g.bottom - g.ink.height();
    for (int row = 0; row < g.ink.height(); ++row) {
        for (int column = 0; column < g.ink.width(); ++column) {
            if (!g.ink.at(row, column))
                continue;
            const int y = top + row;
            const int x = g.left + column;
            if (x < 0 || y < 0 || x >= m_cell.width || y >= m_cell.height)
                cut = true;
            else
                cell.set(y, x);
        }
    }
    Glyph found { cell, {}, {} };
    if (cut) {
        found.warning = QStringLiteral("the glyph of %1 in %2 passes the %3 x %4 cell; it is cut")
                            .arg(characterName(character, code), name())
                            .arg(m_cell.width)
                            .arg(m_cell.height);
    }
    return found;
}

std::unique_ptr<FontSource> BuiltFont::halfWidth() const
{
    std::unique_ptr<BuiltFont> half = copy();
    half->m_cell.width = std::max(1, m_cell.width / 2);
    return half;
}

void BuiltFont::setLine(const QString& name, int size, int ascent, int descent)
{
    m_name = name;
    m_ascent = ascent;
    m_descent = descent;
    m_cell = { size, std::max(1, ascent + descent) };
}

QString BuiltFont::missing(char32_t character, std::optional<InternalCode> code) const
{
    return QStringLiteral("%1 has no glyph of %2").arg(name(), characterName(character, code));
}
