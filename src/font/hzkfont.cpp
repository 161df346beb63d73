// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "hzkfont.h"

#include "bitmap/byteorder.h"
#include "common/charactername.h"
#include "common/codepage936.h"

HzkFont::HzkFont(FontImage image, const QString& path, Table table)
    : HzkFont(std::move(image), path, table, Options {})
{
}

HzkFont::HzkFont(FontImage image, const QString& path, Table table, const Options& options)
    : m_image(std::move(image))
    , m_path(path)
    , m_table(table)
    , m_cell(
          options.cell.value_or(table == Table::Gb2312 ? CellSize { 16, 16 } : CellSize { 8, 16 }))
    , m_options(options)
{
}

qsizetype HzkFont::recordBytes() const
{
    return m_options.columns ? qsizetype((m_cell.height + 7) / 8) * m_cell.width
                             : qsizetype((m_cell.width + 7) / 8) * m_cell.height;
}

QByteArray HzkFont::description() const
{
    if (m_table == Table::Bytes)
        return "a half-width font file";
    return m_cell == CellSize { 16, 16 } ? "an HZK16 font file" : "an HZK-layout font file";
}

QString HzkFont::name() const
{
    return (m_table == Table::Gb2312 ? QStringLiteral("the font file '%1'")
                                     : QStringLiteral("the ASCII font file '%1'"))
        .arg(m_path);
}

std::optional<qint64> HzkFont::recordStart(InternalCode code) const
{
    const qsizetype size = recordBytes();
    if (m_table == Table::Bytes)
        return qint64(code) * size;
    return recordOffset(code, size) - qint64(m_options.firstZone - 1) * ZoneCells * size;
}

FontSource::Glyph HzkFont::glyph(char32_t character, std::optional<InternalCode> code) const
{
    const qsizetype size = recordBytes();
    qint64 offset = 0;
    if (m_table == Table::Bytes) {
        if (character > 0xFF)
            return { std::nullopt,
                QStringLiteral("%1 has no half-width glyph").arg(characterName(character)), {} };
        offset = qint64(character) * size;
    } else {
        if (!code || !isTableCode(*code)) {
            QString message = QStringLiteral("%1 has no GB2312 code").arg(characterName(character));
            // A traditional character of a mixed translation, which a face of the code page has.
            if (const std::optional<InternalCode> gbk = doubleByteCodeOf(character)) {
                message += QStringLiteral("; code page 936 has it (%1H), and a font of the whole "
                                          "code page (--font) serves it")
                               .arg(codeText(*gbk));
            }
            return { std::nullopt, message, {} };
        }
        offset = *recordStart(*code);
        if (offset < 0) {
            return { std::nullopt,
                QStringLiteral("the glyph of %1 lies before the start of %2, which begins at "
                               "zone %3")
                    .arg(characterName(character, code), name())
                    .arg(m_options.firstZone),
                {} };
        }
    }
    const std::optional<QByteArray> record = m_image.bytes(offset, size);
    if (!record) {
        return { std::nullopt,
            QStringLiteral("the glyph of %1 lies beyond the end of %2 (%3 bytes)")
                .arg(characterName(character, code), name())
                .arg(m_image.size()),
            {} };
    }
    if (m_options.columns)
        return { decodeGlyph(*record, m_cell, Layout { Scan::Column, true, false }), {}, {} };
    return { GlyphBitmap::fromRows(m_cell, *record), {}, {} };
}
