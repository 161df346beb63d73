// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "flashfont.h"

#include <algorithm>

namespace
{

constexpr qsizetype HeaderSize = 64;
constexpr qsizetype RecordSize = 36;
constexpr qsizetype DescriptorSize = 8;

// Whether [at, at + length) lies within [from, to).
bool within(qint64 at, qint64 length, qint64 from, qint64 to)
{
    return at >= from && length >= 0 && at <= to && length <= to - at;
}

} // namespace

std::unique_ptr<FlashFont> FlashFont::read(QByteArray bytes, const QString& name, QString* error)
{
    const auto damaged = [&](const QString& why) {
        *error = QStringLiteral("it begins as a font for flash does, but %1").arg(why);
        return nullptr;
    };
    if (bytes.size() < HeaderSize)
        return damaged(QStringLiteral("its header is cut short"));
    if (little16(bytes, 4) != 1)
        return damaged(QStringLiteral("its layout's version %1 is none this program reads")
                           .arg(little16(bytes, 4)));
    const qint64 size = little32(bytes, 8);
    if (size != bytes.size() || little16(bytes, 6) != HeaderSize
        || little16(bytes, 22) != DescriptorSize)
        return damaged(QStringLiteral("its header's sizes are not the file's"));
    std::unique_ptr<FlashFont> font(new FlashFont);
    font->m_depth = quint8(bytes[16]);
    font->m_packing = quint8(bytes[17]);
    const int lineHeight = quint8(bytes[18]);
    const int baseLine = qint16(little16(bytes, 20));
    const qint64 glyphs = little32(bytes, 24);
    const qint64 firstPage = little32(bytes, 28);
    const qint64 pages = little32(bytes, 32);
    const qint64 directory = little32(bytes, 36);
    font->m_descriptors = little32(bytes, 44);
    font->m_bitmaps = little32(bytes, 48);
    font->m_bitmapsEnd = font->m_bitmaps + qint64(little32(bytes, 52));
    const int depth = font->m_depth;
    if ((depth != 1 && depth != 2 && depth != 4 && depth != 8) || font->m_packing > 2
        || (font->m_packing != 0 && (depth < 2 || depth > 4)))
        return damaged(QStringLiteral("its bits a dot or packing are none LVGL draws"));
    if (baseLine < 0 || baseLine > lineHeight || firstPage > 0x10FF || pages > 0x1100 - firstPage
        || !within(directory, 4 * pages, HeaderSize, size)
        || !within(font->m_descriptors, DescriptorSize * glyphs, HeaderSize, size)
        || !within(font->m_bitmaps, font->m_bitmapsEnd - font->m_bitmaps, HeaderSize, size))
        return damaged(QStringLiteral("its parts lie outside it"));
    // Each page's code points with a glyph, the glyphs numbered in their order.
    for (qint64 page = 0; page < pages; ++page) {
        const qint64 record = little32(bytes, directory + 4 * page);
        if (record == 0)
            continue;
        if (!within(record, RecordSize, HeaderSize, size))
            return damaged(QStringLiteral("a page's record lies outside it"));
        quint32 number = little32(bytes, record);
        for (int low = 0; low < 256; ++low) {
            if (!(quint8(bytes[record + 4 + low / 8]) >> (low % 8) & 1))
                continue;
            if (number >= glyphs)
                return damaged(QStringLiteral("a page numbers a glyph past its count"));
            font->m_characters.push_back({ char32_t((firstPage + page) << 8 | low), number++ });
        }
    }
    int widest = 1;
    for (const LvglCharacter& entry : font->m_characters)
        widest = std::max<int>(widest, quint8(bytes[font->m_descriptors + 8 * entry.glyph + 3]));
    font->m_bytes = std::move(bytes);
    font->setLine(name, std::min(widest, MaximumGlyphSize), lineHeight - baseLine, baseLine);
    return font;
}

QByteArray FlashFont::description() const
{
    return "a font for flash of " + QByteArray::number(qsizetype(m_characters.size())) + " glyphs";
}

FontSource::Inked FlashFont::inkedGlyph(
    char32_t character, std::optional<InternalCode> code, int depth) const
{
    const LvglCharacter* entry = entryOfCharacter(m_characters, character);
    if (!entry)
        return { std::nullopt, missing(character, code) };
    const qsizetype at = m_descriptors + DescriptorSize * qsizetype(entry->glyph);
    const qsizetype offset = qsizetype(quint8(m_bytes[at]))
        | qsizetype(quint8(m_bytes[at + 1])) << 8 | qsizetype(quint8(m_bytes[at + 2])) << 16;
    const int advance = quint8(m_bytes[at + 3]);
    const int width = quint8(m_bytes[at + 4]);
    const int height = quint8(m_bytes[at + 5]);
    const int left = qint8(m_bytes[at + 6]);
    const int bottom = qint8(m_bytes[at + 7]);
    if (m_bitmaps + offset > m_bitmapsEnd || width > MaximumGlyphBox || height > MaximumGlyphBox)
        return damagedGlyph(character, code);
    LvglBits bits(m_bytes, m_bitmaps + offset, m_bitmapsEnd);
    const GlyphBitmap dots = lvglDots(bits, width, height, m_depth, LvglPacking(m_packing), depth);
    return { ::inkedGlyph(dots, left, bottom + height, advance * 16), {} };
}
