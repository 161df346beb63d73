// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// What a string literal's escaped bytes beyond ASCII ("\xCE\xC2", "\316\302") stand for: the
// characters those bytes encode in the firmware's execution character set. Every command reads
// them by this one rule, so that a file that gb2312 wrote reads as the characters it was made of.

// The execution character set: given outright, or told from each literal's own bytes.
enum class ExecutionCharset { Detect, Utf8, Gbk };

// Whether the bytes from i on begin a character of UTF-8 (no overlong form, no surrogate, nothing
// past U+10FFFF): the character, with its length in length; or 0 with length 0.
inline char32_t utf8CharacterAt(QByteArrayView bytes, qsizetype i, int* length)
{
    *length = 0;
    const auto b = quint8(bytes[i]);
    if (b < 0x80) {
        *length = 1;
        return b;
    }
    const int count = b >= 0xC2 && b <= 0xDF ? 2
        : b >= 0xE0 && b <= 0xEF             ? 3
        : b >= 0xF0 && b <= 0xF4             ? 4
                                             : 0;
    if (count == 0 || i + count > bytes.size())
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
// The character's UTF-8 bytes written at out (room for 4), and their count; the character must be
// one (no surrogate, nothing past U+10FFFF).
inline int utf8Encoded(char32_t c, char* out)
{
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | c >> 6);
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | c >> 12);
        out[1] = char(0x80 | (c >> 6 & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | c >> 18);
    out[1] = char(0x80 | (c >> 12 & 0x3F));
    out[2] = char(0x80 | (c >> 6 & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}
// The character's UTF-8 bytes, appended to out or on their own.
inline void appendUtf8(QByteArray& out, char32_t c)
{
    char bytes[4];
    out.append(bytes, utf8Encoded(c, bytes));
}
inline QByteArray utf8Of(char32_t c)
{
    QByteArray out;
    appendUtf8(out, c);
    return out;
}
// The characters from first to last in UTF-8, appended to out, less the control characters and
// surrogates, which are no characters of a text.
void appendRangeUtf8(QByteArray& out, char32_t first, char32_t last);
// Whether the bytes are UTF-8 throughout.
bool isUtf8(QByteArrayView bytes);

// How a literal's escaped bytes are read: in the charset given, or, told from them, as UTF-8
// where every run of them in the literal is UTF-8, and as GBK otherwise.
class EscapedBytesReading
{
public:
    explicit EscapedBytesReading(ExecutionCharset charset = ExecutionCharset::Detect)
        : m_charset(charset)
    {
    }

    // Whether the runs of escaped bytes of one literal are read as UTF-8.
    template <typename Runs> bool readsAsUtf8(const Runs& runs) const
    {
        if (m_charset != ExecutionCharset::Detect)
            return m_charset == ExecutionCharset::Utf8;
        for (const auto& run : runs) {
            if (!isUtf8(run))
                return false;
        }
        return true;
    }

    // The characters of one run, each with the index in the run of its first byte. A byte or a
    // pair of bytes that encodes no character is U+FFFD (in GBK, the lone byte 80 too: outside
    // Microsoft's code page it is no euro sign, and character displays keep their own glyphs
    // there).
    struct Character {
        char32_t character = 0;
        qsizetype start = 0;
    };
    static std::vector<Character> characters(QByteArrayView run, bool utf8);

private:
    ExecutionCharset m_charset;
};
