// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "lvglglyph.h"

#include <algorithm>
#include <vector>

namespace
{

// The count levels of a glyph in LVGL's runs, as lv_font_fmt_txt.c's decompressor reads them: a
// level as it is; after a level equal to the one before, each 1 bit one more of it and a 0 bit
// the end of the run before the next level; the 11th 1 bit followed by a 6-bit count c, c - 1
// more (for c = 0, the next level at once).
std::vector<int> runLevels(LvglBits& bits, std::size_t count, int depth)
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

quint32 LvglBits::take(int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i, ++m_bit) {
        const bool set = m_bit < m_end && (quint8(m_bytes[m_bit / 8]) >> (7 - m_bit % 8)) & 1;
        value = value << 1 | (set ? 1 : 0);
    }
    return value;
}

qint32 LvglBits::takeSigned(int count)
{
    const quint32 value = take(count);
    return count > 0 && value >> (count - 1) ? qint32(value) - qint32(1u << count) : qint32(value);
}

GlyphBitmap lvglDots(
    LvglBits& bits, int width, int height, int depth, LvglPacking packing, int depthAsked)
{
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::vector<int> levels;
    if (packing == LvglPacking::Plain) {
        levels.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            levels.push_back(int(bits.take(depth)));
    } else {
        levels = runLevels(bits, count, depth);
        if (packing == LvglPacking::RunsOfRowChanges) {
            for (std::size_t i = std::size_t(width); i < count; ++i)
                levels[i] ^= levels[i - std::size_t(width)];
        }
    }
    GlyphBitmap dots({ width, height }, depth);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (const int level
                = levels[std::size_t(row) * std::size_t(width) + std::size_t(column)])
                dots.setLevel(row, column, level);
        }
    }
    return dots.withDepth(depthAsked);
}

std::optional<std::vector<LvglCharacter>> lvglCharacters(
    const std::vector<LvglMap>& maps, quint32 glyphs)
{
    std::vector<LvglCharacter> characters;
    qint64 steps = 0;
    constexpr qint64 MostSteps = 4 * 0x110000;
    for (const LvglMap& map : maps) {
        const auto take = [&](quint32 offset, quint32 id) {
            if (id >= 1 && id < glyphs && map.start + offset <= 0x10FFFF)
                characters.push_back({ map.start + offset, id });
        };
        const std::size_t count = map.kind == 2 ? map.length
            : map.kind == 0                     ? map.ids.size()
                                                : map.codes.size();
        steps += qint64(count);
        if (steps > MostSteps)
            return std::nullopt;
        for (std::size_t i = 0; i < count; ++i) {
            if (map.kind == 2) {
                take(quint32(i), map.first + quint32(i));
            } else if (map.kind == 0) {
                // In a table, an offset of 0 past its first entry is no glyph, as LVGL 9.3 reads
                // it.
                if (map.ids[i] != 0 || i == 0)
                    take(quint32(i), map.first + map.ids[i]);
            } else if (map.kind == 3) {
                take(map.codes[i], map.first + quint32(i));
            } else if (i < map.ids.size()) {
                take(map.codes[i], map.first + map.ids[i]);
            }
        }
    }
    std::stable_sort(characters.begin(), characters.end(),
        [](const LvglCharacter& a, const LvglCharacter& b) { return a.character < b.character; });
    characters.erase(std::unique(characters.begin(), characters.end(),
                         [](const LvglCharacter& a, const LvglCharacter& b) {
                             return a.character == b.character;
                         }),
        characters.end());
    return characters;
}

int LvglKerning::between(quint32 left, quint32 right) const
{
    int value = 0;
    if (classes) {
        const int l = left < leftClass.size() ? leftClass[left] : 0;
        const int r = right < rightClass.size() ? rightClass[right] : 0;
        const std::size_t at = std::size_t(l - 1) * std::size_t(rightClasses) + std::size_t(r - 1);
        if (l > 0 && r > 0 && r <= rightClasses && at < classValues.size())
            value = classValues[at];
    } else {
        const std::pair<quint32, quint32> pair { left, right };
        const auto found = std::lower_bound(pairs.begin(), pairs.end(), pair);
        if (found != pairs.end() && *found == pair)
            value = pairValues[std::size_t(found - pairs.begin())];
    }
    // As LVGL scales it: times kern_scale, shifted down by 4.
    return (value * scale16) >> 4;
}

std::vector<GlyphKerning> LvglKerning::of(
    const std::vector<LvglCharacter>& characters, const std::vector<char32_t>& kerned) const
{
    std::vector<GlyphKerning> found;
    if (isEmpty() || scale16 == 0)
        return found;
    // The places of each glyph among the characters kerned.
    std::vector<std::pair<quint32, std::uint32_t>> glyphs;
    for (std::uint32_t place = 0; place < kerned.size(); ++place) {
        const auto entry = std::lower_bound(characters.begin(), characters.end(), kerned[place],
            [](const LvglCharacter& e, char32_t c) { return e.character < c; });
        if (entry != characters.end() && entry->character == kerned[place])
            glyphs.push_back({ entry->glyph, place });
    }
    std::sort(glyphs.begin(), glyphs.end());
    const auto placesOf = [&](quint32 glyph) {
        return std::equal_range(glyphs.begin(), glyphs.end(),
            std::pair<quint32, std::uint32_t>(glyph, 0),
            [](const auto& a, const auto& b) { return a.first < b.first; });
    };
    if (classes) {
        // Every pair of the glyphs kerned whose classes have a value.
        for (const auto& [left, leftPlace] : glyphs) {
            if (left >= leftClass.size() || leftClass[left] == 0)
                continue;
            for (const auto& [right, rightPlace] : glyphs) {
                if (const int value = between(left, right))
                    found.push_back({ leftPlace, rightPlace, value / 16.0 });
            }
        }
    } else {
        // Each pair of the table, at every place of its glyphs, as LVGL finds its value.
        for (const auto& [left, right] : pairs) {
            const int value = between(left, right);
            const auto lefts = placesOf(left);
            const auto rights = placesOf(right);
            for (auto l = lefts.first; value != 0 && l != lefts.second; ++l) {
                for (auto r = rights.first; r != rights.second; ++r)
                    found.push_back({ l->second, r->second, value / 16.0 });
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const GlyphKerning& a, const GlyphKerning& b) {
        return std::pair(a.left, a.right) < std::pair(b.left, b.right);
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}
