// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "charactersets.h"

#include "codepage936.h"
#include "gb2312.h"

#include <algorithm>
#include <array>

// The tables that makecharsets writes when the programs are built.
extern const CodePointRange Big5Ranges[];
extern const std::size_t Big5RangesCount;
extern const CodePointRange GeneralStandard1Ranges[];
extern const std::size_t GeneralStandard1RangesCount;
extern const CodePointRange GeneralStandard2Ranges[];
extern const std::size_t GeneralStandard2RangesCount;

namespace
{

constexpr std::array<const char*, 6> Names { "gb2312", "gbk", "big5", "common-3500", "common-6500",
    "ascii" };

std::vector<char32_t> charactersOfRanges(const CodePointRange* ranges, std::size_t count)
{
    std::vector<char32_t> characters;
    for (std::size_t i = 0; i < count; ++i) {
        for (char32_t c = ranges[i].first; c <= ranges[i].last; ++c)
            characters.push_back(c);
    }
    return characters;
}

bool isPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }

} // namespace

std::optional<CharacterSet> characterSetNamed(QByteArrayView name)
{
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (name == Names[i])
            return CharacterSet(i);
    }
    return std::nullopt;
}

QByteArrayList characterSetNames()
{
    QByteArrayList names;
    for (const char* name : Names)
        names << name;
    return names;
}

std::vector<char32_t> charactersOf(CharacterSet set)
{
    std::vector<char32_t> characters;
    switch (set) {
    case CharacterSet::Gb2312:
    case CharacterSet::Gbk:
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                const InternalCode code = InternalCode(lead << 8 | trail);
                if (set == CharacterSet::Gb2312 && !isGb2312Code(code))
                    continue;
                const char32_t c = gbkCharacter(quint8(lead), quint8(trail));
                if (c != 0 && !isPrivateUse(c))
                    characters.push_back(c);
            }
        }
        break;
    case CharacterSet::Big5:
        characters = charactersOfRanges(Big5Ranges, Big5RangesCount);
        break;
    case CharacterSet::Common3500:
        characters = charactersOfRanges(GeneralStandard1Ranges, GeneralStandard1RangesCount);
        break;
    case CharacterSet::Common6500:
        characters = charactersOfRanges(GeneralStandard2Ranges, GeneralStandard2RangesCount);
        break;
    case CharacterSet::Ascii:
        for (char32_t c = 0x20; c <= 0x7E; ++c)
            characters.push_back(c);
        break;
    }
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    return characters;
}
