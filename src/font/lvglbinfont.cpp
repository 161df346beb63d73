// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "lvglbinfont.h"

#include "lvglglyph.h"

#include "common/charactername.h"

#include <algorithm>

std::unique_ptr<LvglBinFont> LvglBinFont::read(
    QByteArray bytes, const QString& name, QString* error)
{
    const auto damaged = [&](const QString& why) {
        *error = QStringLiteral("it begins as an LVGL binary font does, but %1").arg(why);
        return nullptr;
    };
    // A table's length where it is the one named at at, and lies within the file.
    const auto table = [&](qsizetype at, const char* label) -> qsizetype {
        if (at < 0 || at + 8 > bytes.size() || bytes.mid(at + 4, 4) != label)
            return -1;
        const qsizetype length = qsizetype(little32(bytes, at));
        return length >= 8 && length <= bytes.size() - at ? length : -1;
    };
    const qsizetype head = table(0, "head");
    if (head < 48)
        return damaged(QStringLiteral("its head table is damaged"));
    std::unique_ptr<LvglBinFont> font(new LvglBinFont);
    const int size = little16(bytes, 14);
    const int ascent = qint16(little16(bytes, 16));
    const int descent = -qint16(little16(bytes, 18));
    const bool longOffsets = bytes[34] != 0;
    font->m_wholeAdvances = bytes[36] == 0;
    font->m_depth = quint8(bytes[37]);
    font->m_placeBits = quint8(bytes[38]);
    font->m_sizeBits = quint8(bytes[39]);
    font->m_advanceBits = quint8(bytes[40]);
    font->m_packing = quint8(bytes[41]);
    if (size < 1 || size > MaximumGlyphSize || ascent < 0 || descent < 0
        || ascent + descent > MaximumGlyphBox)
        return damaged(QStringLiteral("its size, ascent or descent is no screen's"));
    if ((font->m_depth != 1 && font->m_depth != 2 && font->m_depth != 3 && font->m_depth != 4
            && font->m_depth != 8)
        || font->m_packing > 2 || font->m_placeBits > 16 || font->m_sizeBits > 16
        || font->m_advanceBits > 20)
        return damaged(QStringLiteral("its glyphs' fields are of no width LVGL reads"));
    const qsizetype cmap = head;
    const qsizetype cmapLength = table(cmap, "cmap");
    if (cmapLength < 12)
        return damaged(QStringLiteral("its cmap table is damaged"));
    const qsizetype loca = cmap + cmapLength;
    const qsizetype locaLength = table(loca, "loca");
    if (locaLength < 12)
        return damaged(QStringLiteral("its loca table is damaged"));
    const qsizetype glyf = loca + locaLength;
    const qsizetype glyfLength = table(glyf, "glyf");
    if (glyfLength < 8)
        return damaged(QStringLiteral("its glyf table is damaged"));
    const quint32 glyphs = little32(bytes, loca + 8);
    if (qint64(glyphs) * (longOffsets ? 4 : 2) > locaLength - 12)
        return damaged(QStringLiteral("its loca table is cut short"));
    for (quint32 i = 0; i <= glyphs; ++i) {
        const qsizetype offset = i == glyphs ? glyfLength
            : longOffsets ? qsizetype(little32(bytes, loca + 12 + 4 * qsizetype(i)))
                          : qsizetype(little16(bytes, loca + 12 + 2 * qsizetype(i)));
        if (offset > glyfLength
            || (!font->m_starts.empty() && glyf + offset < font->m_starts.back()))
            return damaged(QStringLiteral("its glyph %1 lies past its glyf table").arg(i));
        font->m_starts.push_back(glyf + offset);
    }
    const quint32 maps = little32(bytes, cmap + 8);
    if (qint64(maps) * 16 > cmapLength - 12)
        return damaged(QStringLiteral("its cmap table is cut short"));
    std::vector<LvglMap> read;
    for (quint32 m = 0; m < maps; ++m) {
        const qsizetype at = cmap + 12 + 16 * qsizetype(m);
        const qsizetype data = cmap + qsizetype(little32(bytes, at));
        LvglMap map;
        map.start = little32(bytes, at + 4);
        map.length = little16(bytes, at + 8);
        map.first = little16(bytes, at + 10);
        const quint32 entries = little16(bytes, at + 12);
        map.kind = quint8(bytes[at + 14]);
        const qsizetype needs = map.kind == 0 ? entries
            : map.kind == 1                   ? 4 * qsizetype(entries)
            : map.kind == 3                   ? 2 * qsizetype(entries)
                                              : 0;
        if (map.kind > 3 || map.start > 0x10FFFF
            || (needs > 0 && (data < cmap || data + needs > cmap + cmapLength)))
            return damaged(QStringLiteral("its character map %1 is damaged").arg(m + 1));
        for (quint32 i = 0; i < entries && map.kind != 2; ++i) {
            if (map.kind == 0) {
                map.ids.push_back(quint8(bytes[data + i]));
                continue;
            }
            map.codes.push_back(little16(bytes, data + 2 * qsizetype(i)));
            if (map.kind == 1)
                map.ids.push_back(little16(bytes, data + 2 * (entries + qsizetype(i))));
        }
        read.push_back(std::move(map));
    }
    std::optional<std::vector<LvglCharacter>> characters = lvglCharacters(read, glyphs);
    if (!characters)
        return damaged(QStringLiteral("its character maps span more code points than there are"));
    font->m_characters = std::move(*characters);
    // kern, where the head counts a fourth table: its format (0 pairs, 3 classes) in its first
    // byte of four, then the pairs' count, their glyph ids and values, or the classes' maps and
    // values.
    if (little16(bytes, 12) >= 4) {
        const qsizetype kern = glyf + glyfLength;
        const qsizetype kernLength = table(kern, "kern");
        if (kernLength < 12)
            return damaged(QStringLiteral("its kern table is damaged"));
        LvglKerning& k = font->m_kerning;
        k.scale16 = little16(bytes, 32);
        const qsizetype end = kern + kernLength;
        const int format = quint8(bytes[kern + 8]);
        qsizetype at = kern + 12;
        const auto signedByte = [&](qsizetype i) { return int(qint8(bytes[i])); };
        if (format == 0) {
            const bool wide = bytes[35] != 0;
            const qint64 count = little32(bytes, at);
            at += 4;
            if (count * (wide ? 5 : 3) > end - at)
                return damaged(QStringLiteral("its kern table is cut short"));
            for (qint64 i = 0; i < count; ++i, at += wide ? 4 : 2) {
                k.pairs.push_back(wide
                        ? std::pair<quint32, quint32>(little16(bytes, at), little16(bytes, at + 2))
                        : std::pair<quint32, quint32>(quint8(bytes[at]), quint8(bytes[at + 1])));
            }
            for (qint64 i = 0; i < count; ++i)
                k.pairValues.push_back(signedByte(at++));
        } else if (format == 3) {
            if (end - at < 4)
                return damaged(QStringLiteral("its kern table is cut short"));
            const qsizetype mapped = little16(bytes, at);
            const int lefts = quint8(bytes[at + 2]);
            k.rightClasses = quint8(bytes[at + 3]);
            at += 4;
            if (2 * mapped + qsizetype(lefts) * k.rightClasses > end - at)
                return damaged(QStringLiteral("its kern table is cut short"));
            for (qsizetype i = 0; i < mapped; ++i)
                k.leftClass.push_back(quint8(bytes[at + i]));
            for (qsizetype i = 0; i < mapped; ++i)
                k.rightClass.push_back(quint8(bytes[at + mapped + i]));
            at += 2 * mapped;
            for (qsizetype i = 0; i < qsizetype(lefts) * k.rightClasses; ++i)
                k.classValues.push_back(signedByte(at + i));
            k.classes = true;
        } else {
            return damaged(QStringLiteral("its kern table is of no format LVGL reads"));
        }
    }
    font->m_bytes = std::move(bytes);
    font->setLine(name, size, ascent, descent);
    return font;
}

QByteArray LvglBinFont::description() const { return described("binary"); }

FontSource::Inked LvglBinFont::inkedGlyph(
    char32_t character, std::optional<InternalCode> code, int depth) const
{
    const LvglCharacter* entry = entryOfCharacter(m_characters, character);
    if (!entry)
        return { std::nullopt, missing(character, code) };
    LvglBits bits(m_bytes, m_starts[entry->glyph], m_starts[entry->glyph + 1]);
    const quint32 advance = bits.take(m_advanceBits) * (m_wholeAdvances ? 16 : 1);
    const int left = bits.takeSigned(m_placeBits);
    const int bottom = bits.takeSigned(m_placeBits);
    const int width = int(bits.take(m_sizeBits));
    const int height = int(bits.take(m_sizeBits));
    if (width > MaximumGlyphBox || height > MaximumGlyphBox || std::abs(left) > MaximumGlyphBox
        || std::abs(bottom) > MaximumGlyphBox || advance > quint32(MaximumGlyphBox) * 16) {
        return damagedGlyph(character, code);
    }
    const GlyphBitmap dots = lvglDots(bits, width, height, m_depth, LvglPacking(m_packing), depth);
    return { ::inkedGlyph(dots, left, bottom + height, int(advance)), {} };
}
