// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "codepage936.h"

#include "codepage936tables.h"

#include <vector>

QStringView firstCharacter(QStringView text)
{
    if (text.isEmpty())
        return text;
    const bool pair = text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    return text.first(pair ? 2 : 1);
}

std::optional<InternalCode> internalCodeOf(QStringView text)
{
    const QStringView character = firstCharacter(text);
    // Beyond the Basic Multilingual Plane the code page has no character, nor for a lone
    // surrogate.
    if (character.size() != 1 || character[0].isSurrogate())
        return std::nullopt;
    const quint16 code = Cp936Codes[character[0].unicode()];
    if (code == Cp936NoCode)
        return std::nullopt;
    return code;
}

QString characterOf(InternalCode code)
{
    const char16_t c = gbkCharacter(quint8(code >> 8), quint8(code & 0xFF));
    return c ? QString(QChar(c)) : QString();
}

char16_t gbkCharacter(quint8 lead, quint8 trail)
{
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE)
        return 0;
    return Cp936Characters[(lead - Cp936FirstLead) * Cp936Trails + (trail - Cp936FirstTrail)];
}

std::optional<InternalCode> doubleByteCodeOf(char32_t character)
{
    static const std::vector<InternalCode> codes = [] {
        std::vector<InternalCode> table(0x10000, 0);
        for (int lead = 0xFE; lead >= 0x81; --lead) {
            for (int trail = 0xFE; trail >= 0x40; --trail) {
                // The lowest code wins where two give one character.
                if (const char16_t c = gbkCharacter(quint8(lead), quint8(trail)))
                    table[c] = InternalCode(lead << 8 | trail);
            }
        }
        return table;
    }();
    if (character >= 0x10000 || codes[character] == 0)
        return std::nullopt;
    return codes[character];
}
