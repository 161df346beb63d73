// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "escapedbytes.h"

#include "codepage936.h"

char32_t utf8CharacterAt(QByteArrayView bytes, qsizetype i, int* length)
{
    *length = 0;
    const qsizetype size = bytes.size();
    const auto b = quint8(bytes[i]);
    if (b < 0x80) {
        *length = 1;
        return b;
    }
    const int count = b >= 0xC2 && b <= 0xDF ? 2
        : b >= 0xE0 && b <= 0xEF             ? 3
        : b >= 0xF0 && b <= 0xF4             ? 4
                                             : 0;
    if (count == 0 || i + count > size)
        return 0;
    char32_t c = b & (count == 2 ? 0x1F : count == 3 ? 0x0F : 0x07);
    for (int k = 1; k < count; ++k) {
        const auto next = quint8(bytes[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = c << 6 | (next & 0x3F);
    }
    const char32_t least = count == 2 ? 0x80 : count == 3 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    *length = count;
    return c;
}

bool isUtf8(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size();) {
        int length = 0;
        utf8CharacterAt(bytes, i, &length);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::vector<EscapedBytesReading::Character> EscapedBytesReading::characters(
    QByteArrayView run, bool utf8)
{
    std::vector<Character> out;
    for (qsizetype i = 0; i < run.size();) {
        const auto b = quint8(run[i]);
        int length = 1;
        char32_t c = U'\uFFFD';
        if (b < 0x80) {
            c = b;
        } else if (utf8) {
            if (const char32_t decoded = utf8CharacterAt(run, i, &length); length > 0)
                c = decoded;
            else
                length = 1;
        } else if (i + 1 < run.size()) {
            if (const char16_t decoded = gbkCharacter(b, quint8(run[i + 1]))) {
                c = decoded;
                length = 2;
            }
        }
        out.push_back({ c, i });
        i += length;
    }
    return out;
}
