// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "escapedbytes.h"

#include "codepage936.h"

void appendRangeUtf8(QByteArray& out, char32_t first, char32_t last)
{
    for (char32_t c = first; c <= last; ++c) {
        if (!(c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF)))
            appendUtf8(out, c);
    }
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
