// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "vlwfont.h"

#include <QtEndian>

namespace
{

constexpr qsizetype HeaderBytes = 24;
constexpr qsizetype RecordBytes = 28;

qint32 wordAt(QByteArrayView bytes, qsizetype at)
{
    return qint32(qFromBigEndian<quint32>(bytes.constData() + at));
}

} // namespace

std::unique_ptr<VlwFont> VlwFont::read(QByteArray bytes, const QString& path, QString* error)
{
    const qint32 version = bytes.size() >= HeaderBytes ? wordAt(bytes, 4) : 0;
    if (version != 11 && version != 12) {
        *error = QStringLiteral("it is no TFT_eSPI smooth font");
        return nullptr;
    }
    const qint64 count = wordAt(bytes, 0);
    std::unique_ptr<VlwFont> font(new VlwFont);
    const qint32 size = wordAt(bytes, 8);
    const qint32 ascent = wordAt(bytes, 16);
    const qint32 descent = wordAt(bytes, 20);
    const auto damaged = [&](const QString& why) {
        *error = QStringLiteral("it begins as a TFT_eSPI smooth font does, but %1").arg(why);
        return nullptr;
    };
    if (count < 0 || HeaderBytes + count * RecordBytes > bytes.size())
        return damaged(QStringLiteral("its %1 glyphs' records pass its end").arg(count));
    const auto within
        = [](qint64 value, qint64 least, qint64 most) { return value >= least && value <= most; };
    if (!within(size, 1, MaximumGlyphSize) || !within(ascent, 0, MaximumGlyphBox)
        || !within(descent, 0, MaximumGlyphBox) || ascent + descent > MaximumGlyphBox)
        return damaged(QStringLiteral("its size, ascent or descent is no screen's"));
    qsizetype bitmap = HeaderBytes + qsizetype(count) * RecordBytes;
    for (qint64 i = 0; i < count; ++i) {
        const qsizetype at = HeaderBytes + qsizetype(i) * RecordBytes;
        Record record { char32_t(quint32(wordAt(bytes, at))), wordAt(bytes, at + 4),
            wordAt(bytes, at + 8), wordAt(bytes, at + 12), wordAt(bytes, at + 16),
            wordAt(bytes, at + 20), bitmap };
        if (!within(record.height, 0, MaximumGlyphBox) || !within(record.width, 0, MaximumGlyphBox)
            || record.character > 0x10FFFF || !within(record.top, -MaximumGlyphBox, MaximumGlyphBox)
            || !within(record.left, -MaximumGlyphBox, MaximumGlyphBox)
            || !within(record.advance, 0, MaximumGlyphBox))
            return damaged(QStringLiteral("the record of its glyph %1 is damaged").arg(i + 1));
        if (!font->m_records.empty() && record.character <= font->m_records.back().character)
            return damaged(QStringLiteral("its glyphs are not in order of their code points"));
        bitmap += qsizetype(record.width) * record.height;
        if (bitmap > bytes.size())
            return damaged(QStringLiteral("its glyphs' levels pass its end"));
        font->m_records.push_back(record);
    }
    if (bitmap != bytes.size())
        return damaged(QStringLiteral("%1 bytes follow its glyphs").arg(bytes.size() - bitmap));
    font->m_bytes = std::move(bytes);
    font->setLine(path, size, ascent, descent);
    return font;
}

QByteArray VlwFont::description() const
{
    return "a TFT_eSPI smooth font of " + QByteArray::number(qsizetype(m_records.size()))
        + " glyphs";
}

bool VlwFont::hasGlyph(char32_t character) const
{
    return entryOfCharacter(m_records, character) != nullptr;
}

FontSource::Inked VlwFont::inkedGlyph(
    char32_t character, std::optional<InternalCode> code, int depth) const
{
    const Record* record = entryOfCharacter(m_records, character);
    if (!record)
        return { std::nullopt, missing(character, code) };
    // Each level of 8 bits shifted down to the depth; at one bit a dot, a dot is inked from half
    // of full ink on.
    GlyphBitmap dots({ record->width, record->height }, depth);
    for (int row = 0; row < record->height; ++row) {
        for (int column = 0; column < record->width; ++column) {
            const int level
                = quint8(m_bytes[record->bitmap + qsizetype(row) * record->width + column]);
            const int shifted = depth == 1 ? (level >= 128 ? 1 : 0) : level >> (8 - depth);
            if (shifted)
                dots.setLevel(row, column, shifted);
        }
    }
    return { ::inkedGlyph(dots, record->left, record->top, record->advance * 16), {} };
}
