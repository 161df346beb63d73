// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "lvglbinfont.h"

#include "common/charactername.h"

#include <QtEndian>

#include <algorithm>

namespace
{

quint32 little32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 little16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The bits of a glyph's data, the high bit of each byte first; past its end, 0.
class BitReader
{
public:
    BitReader(const QByteArray& bytes, qsizetype begin, qsizetype end)
        : m_bytes(bytes)
        , m_bit(begin * 8)
        , m_end(end * 8)
    {
    }

    quint32 take(int count)
    {
        quint32 value = 0;
        for (int i = 0; i < count; ++i, ++m_bit) {
            const bool set = m_bit < m_end && (quint8(m_bytes[m_bit / 8]) >> (7 - m_bit % 8)) & 1;
            value = value << 1 | (set ? 1 : 0);
        }
        return value;
    }
    qint32 takeSigned(int count)
    {
        const quint32 value = take(count);
        return count > 0 && value >> (count - 1) ? qint32(value) - qint32(1u << count)
                                                 : qint32(value);
    }

private:
    const QByteArray& m_bytes;
    qint64 m_bit = 0;
    qint64 m_end = 0;
};

// The count levels of a glyph in LVGL's runs, as lv_font_fmt_txt.c's decompressor reads them: a
// level as it is; after a level equal to the one before, each 1 bit one more of it and a 0 bit
// the end of the run before the next level; the 11th 1 bit followed by a 6-bit count c, c - 1
// more (for c = 0, the next level at once).
std::vector<int> runLevels(BitReader& bits, std::size_t count, int depth)
{
    std::vector<int> levels;
    levels.reserve(count);
    enum class State { Single, Repeat, Counter } state = State::Single;
    int previous = -1;
    int repeated = 0;
    while (levels.size() < count) {
        int value = 0;
        if (state == State::Single) {
            value = int(bits.take(depth));
            if (value == previous) {
                state = State::Repeat;
                repeated = 0;
            }
            previous = value;
        } else if (state == State::Repeat) {
            ++repeated;
            if (bits.take(1)) {
                value = previous;
                if (repeated == 11) {
                    repeated = int(bits.take(6));
                    if (repeated) {
                        state = State::Counter;
                    } else {
                        value = previous = int(bits.take(depth));
                        state = State::Single;
                    }
                }
            } else {
                value = previous = int(bits.take(depth));
                state = State::Single;
            }
        } else {
            value = previous;
            if (--repeated == 0) {
                value = previous = int(bits.take(depth));
                state = State::Single;
            }
        }
        levels.push_back(value);
    }
    return levels;
}

} // namespace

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
    // The maps of a font span each code point once: maps that take more steps than that are
    // damaged (and would take long to walk).
    qint64 steps = 0;
    constexpr qint64 MostSteps = 4 * 0x110000;
    for (quint32 m = 0; m < maps; ++m) {
        const qsizetype at = cmap + 12 + 16 * qsizetype(m);
        const qsizetype data = cmap + qsizetype(little32(bytes, at));
        const char32_t start = little32(bytes, at + 4);
        const quint32 length = little16(bytes, at + 8);
        const quint32 first = little16(bytes, at + 10);
        const quint32 entries = little16(bytes, at + 12);
        const int kind = quint8(bytes[at + 14]);
        const qsizetype needs = kind == 0 ? entries
            : kind == 1                   ? 4 * qsizetype(entries)
            : kind == 3                   ? 2 * qsizetype(entries)
                                          : 0;
        if (kind > 3 || start > 0x10FFFF
            || (needs > 0 && (data < cmap || data + needs > cmap + cmapLength)))
            return damaged(QStringLiteral("its character map %1 is damaged").arg(m + 1));
        const auto take = [&](quint32 offset, quint32 id) {
            if (id >= 1 && id < glyphs && start + offset <= 0x10FFFF)
                font->m_characters.push_back({ start + offset, id });
        };
        steps += kind == 2 ? length : entries;
        if (steps > MostSteps)
            return damaged(
                QStringLiteral("its character maps span more code points than there are"));
        for (quint32 i = 0; i < (kind == 2 ? length : entries); ++i) {
            if (kind == 2) {
                take(i, first + i);
            } else if (kind == 0) {
                if (const quint8 offset = quint8(bytes[data + i]); offset != 0 || i == 0)
                    take(i, first + offset);
            } else {
                const quint32 code = little16(bytes, data + 2 * qsizetype(i));
                take(code,
                    kind == 3 ? first + i
                              : first + little16(bytes, data + 2 * (entries + qsizetype(i))));
            }
        }
    }
    std::stable_sort(font->m_characters.begin(), font->m_characters.end(),
        [](const Entry& a, const Entry& b) { return a.character < b.character; });
    font->m_characters.erase(
        std::unique(font->m_characters.begin(), font->m_characters.end(),
            [](const Entry& a, const Entry& b) { return a.character == b.character; }),
        font->m_characters.end());
    font->m_bytes = std::move(bytes);
    font->setLine(name, size, ascent, descent);
    return font;
}

QByteArray LvglBinFont::description() const
{
    return "an LVGL binary font of " + QByteArray::number(qsizetype(m_characters.size()))
        + " glyphs";
}

bool LvglBinFont::hasGlyph(char32_t character) const
{
    return entryOfCharacter(m_characters, character) != nullptr;
}

FontSource::Inked LvglBinFont::inkedGlyph(
    char32_t character, std::optional<InternalCode> code, int depth) const
{
    const Entry* entry = entryOfCharacter(m_characters, character);
    if (!entry)
        return { std::nullopt, missing(character, code) };
    BitReader bits(m_bytes, m_starts[entry->glyph], m_starts[entry->glyph + 1]);
    const quint32 advance = bits.take(m_advanceBits) * (m_wholeAdvances ? 16 : 1);
    const int left = bits.takeSigned(m_placeBits);
    const int bottom = bits.takeSigned(m_placeBits);
    const int width = int(bits.take(m_sizeBits));
    const int height = int(bits.take(m_sizeBits));
    if (width > MaximumGlyphBox || height > MaximumGlyphBox || std::abs(left) > MaximumGlyphBox
        || std::abs(bottom) > MaximumGlyphBox || advance > quint32(MaximumGlyphBox) * 16) {
        return damagedGlyph(character, code);
    }
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::vector<int> levels;
    if (m_packing == 0) {
        levels.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            levels.push_back(int(bits.take(m_depth)));
    } else {
        levels = runLevels(bits, count, m_depth);
        // Each row XORed with the one above it first, unless not prefiltered.
        if (m_packing == 1) {
            for (std::size_t i = std::size_t(width); i < count; ++i)
                levels[i] ^= levels[i - std::size_t(width)];
        }
    }
    GlyphBitmap dots({ width, height }, m_depth);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (const int level
                = levels[std::size_t(row) * std::size_t(width) + std::size_t(column)])
                dots.setLevel(row, column, level);
        }
    }
    // At the depth asked, each level the nearest of its own.
    dots = dots.withDepth(depth);
    return { ::inkedGlyph(dots, left, bottom + height, int(advance)), {} };
}
