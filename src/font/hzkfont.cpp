// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "hzkfont.h"

#include "common/charactername.h"

namespace
{

// The record of a source's cell at offset, as a glyph; or why there is none.
FontSource::Glyph recordAt(const FontImage& image, qsizetype offset, CellSize cell,
    const QString& character, const QString& name)
{
    const qsizetype size = qsizetype((cell.width + 7) / 8) * cell.height;
    if (const std::optional<QByteArray> record = image.bytes(offset, size))
        return { GlyphBitmap::fromRows(cell, *record), {} };
    return { std::nullopt,
        QStringLiteral("the glyph of %1 lies beyond the end of %2 (%3 bytes)")
            .arg(character, name)
            .arg(image.size()) };
}

} // namespace

HzkFont::HzkFont(FontImage image, const QString& path)
    : m_image(std::move(image))
    , m_path(path)
{
}

QString HzkFont::name() const { return QStringLiteral("the font file '%1'").arg(m_path); }

FontSource::Glyph HzkFont::glyph(char32_t character, std::optional<InternalCode> code) const
{
    if (!code || !isTableCode(*code))
        return { std::nullopt,
            QStringLiteral("%1 has no GB2312 code").arg(characterName(character)) };
    return recordAt(
        m_image, recordOffset(*code, GlyphBytes), cell(), characterName(character, *code), name());
}

HalfWidthFont::HalfWidthFont(FontImage image, const QString& path)
    : m_image(std::move(image))
    , m_path(path)
{
}

QString HalfWidthFont::name() const
{
    return QStringLiteral("the ASCII font file '%1'").arg(m_path);
}

FontSource::Glyph HalfWidthFont::glyph(char32_t character, std::optional<InternalCode>) const
{
    if (character > 0xFF)
        return { std::nullopt,
            QStringLiteral("%1 has no half-width glyph").arg(characterName(character)) };
    return recordAt(m_image, qsizetype(character) * 16, cell(), characterName(character), name());
}
