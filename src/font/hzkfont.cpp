// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "hzkfont.h"

#include "common/charactername.h"

HzkFont::HzkFont(FontImage image, const QString& path, Table table)
    : m_image(std::move(image))
    , m_path(path)
    , m_table(table)
{
}

CellSize HzkFont::cell() const
{
    return m_table == Table::Gb2312 ? CellSize { 16, 16 } : CellSize { 8, 16 };
}

QByteArray HzkFont::description() const
{
    return m_table == Table::Gb2312 ? "an HZK16 font file" : "a half-width font file";
}

QString HzkFont::name() const
{
    return (m_table == Table::Gb2312 ? QStringLiteral("the font file '%1'")
                                     : QStringLiteral("the ASCII font file '%1'"))
        .arg(m_path);
}

FontSource::Glyph HzkFont::glyph(char32_t character, std::optional<InternalCode> code) const
{
    const qsizetype size = qsizetype((cell().width + 7) / 8) * cell().height;
    qint64 offset = 0;
    if (m_table == Table::Bytes) {
        if (character > 0xFF)
            return { std::nullopt,
                QStringLiteral("%1 has no half-width glyph").arg(characterName(character)) };
        offset = qint64(character) * size;
    } else {
        if (!code || !isTableCode(*code))
            return { std::nullopt,
                QStringLiteral("%1 has no GB2312 code").arg(characterName(character)) };
        offset = recordOffset(*code, size);
    }
    if (const std::optional<QByteArray> record = m_image.bytes(offset, size))
        return { GlyphBitmap::fromRows(cell(), *record), {} };
    return { std::nullopt,
        QStringLiteral("the glyph of %1 lies beyond the end of %2 (%3 bytes)")
            .arg(characterName(character, code), name())
            .arg(m_image.size()) };
}
