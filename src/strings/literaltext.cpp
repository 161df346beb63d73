// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "literaltext.h"

#include "common/codepage936.h"
#include "common/gb2312.h"
#include "common/hexdigit.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>

namespace
{

// What an escape of a byte beyond ASCII stands for: the byte, with this mark.
constexpr char32_t ByteEscape = 0x40000000;

// The character that the bytes from i on begin, and how many bytes it takes.
char32_t decoded(const QByteArray& bytes, qsizetype i, SourceEncoding encoding, int* length)
{
    const quint8 b = quint8(bytes[i]);
    *length = 1;
    if (b < 0x80)
        return b;
    if (encoding == SourceEncoding::Gbk) {
        if (b == 0x80 || i + 1 >= bytes.size())
            return b == 0x80 ? U'\u20AC' : U'\uFFFD';
        *length = 2;
        const char16_t c = gbkCharacter(b, quint8(bytes[i + 1]));
        return c ? char32_t(c) : U'\uFFFD';
    }
    const int count = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    char32_t c = b & (count == 2 ? 0x1F : count == 3 ? 0x0F : 0x07);
    for (int k = 1; k < count && i + k < bytes.size(); ++k)
        c = c << 6 | (quint8(bytes[i + k]) & 0x3F);
    *length = int(std::min<qsizetype>(count, bytes.size() - i));
    return count == 1 ? U'\uFFFD' : c;
}

// An escape of a C literal at bytes[i], a backslash: what it stands for (0 for nothing that takes
// room), and how many bytes it takes.
char32_t escape(const QByteArray& bytes, qsizetype i, qsizetype* length)
{
    const qsizetype size = bytes.size();
    if (i + 1 >= size) {
        *length = 1;
        return u'\\';
    }
    const char e = bytes[i + 1];
    *length = 2;
    switch (e) {
    case 'n':
        return u'\n';
    case '\n':
        return 0;
    case '\r':
        *length = i + 2 < size && bytes[i + 2] == '\n' ? 3 : 2;
        return 0;
    case 'x': {
        qsizetype end = i + 2;
        unsigned value = 0;
        while (end < size && hexDigitValue(quint8(bytes[end])) >= 0)
            value = value << 4 | unsigned(hexDigitValue(quint8(bytes[end++])));
        *length = end - i;
        return value < 0x20 ? 0
            : value < 0x80  ? char32_t(value)
            : value < 0x100 ? ByteEscape | value
                            : U'\uFFFD';
    }
    case 'u':
    case 'U': {
        const int digits = e == 'u' ? 4 : 8;
        char32_t value = 0;
        int k = 0;
        for (; k < digits && i + 2 + k < size && hexDigitValue(quint8(bytes[i + 2 + k])) >= 0; ++k)
            value = value << 4 | char32_t(hexDigitValue(quint8(bytes[i + 2 + k])));
        *length = 2 + k;
        return k == digits ? value : U'\uFFFD';
    }
    default:
        break;
    }
    if (e >= '0' && e <= '7') {
        qsizetype end = i + 1;
        unsigned value = 0;
        while (end < size && end < i + 4 && bytes[end] >= '0' && bytes[end] <= '7')
            value = value * 8 + unsigned(bytes[end++] - '0');
        *length = end - i;
        return value < 0x20 ? 0
            : value < 0x80  ? char32_t(value)
            : value < 0x100 ? ByteEscape | value
                            : U'\uFFFD';
    }
    // \" \' \\ \? and the rest: the character itself; \t and its kind take no room.
    return (e == 't' || e == 'r' || e == 'a' || e == 'b' || e == 'f' || e == 'v') ? 0 : char32_t(e);
}

// How many of the characters are ideographs.
qsizetype ideographs(const std::u32string& text)
{
    return std::count_if(text.begin(), text.end(),
        [](char32_t c) { return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF); });
}

// Whether a run of escaped bytes is GB2312's codes, as gb2312 writes them.
bool isGb2312Run(const QByteArray& run)
{
    if (run.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < run.size(); i += 2) {
        if (!isGb2312Code(InternalCode(quint8(run[i]) << 8 | quint8(run[i + 1]))))
            return false;
    }
    return true;
}

// The characters of a run of escaped bytes: UTF-8 where they are that, else GBK's (as gb2312 writes
// them). Where they are UTF-8 and GB2312's codes both, the reading with more ideographs: 一 is
// D2 BB in GB2312 and U+04BB in UTF-8; 温度 is E6 B8 A9 E5 BA A6 in UTF-8 and 娓╁害 in GB2312.
void appendEscapedBytes(std::u32string& characters, const QByteArray& run)
{
    std::u32string gbk;
    for (qsizetype i = 0; i < run.size();) {
        int length = 0;
        gbk += decoded(run, i, SourceEncoding::Gbk, &length);
        i += length;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QList<uint> ucs4 = QString(utf8(run)).toUcs4();
    const std::u32string text(ucs4.begin(), ucs4.end());
    if (!utf8.hasError() && (!isGb2312Run(run) || ideographs(text) >= ideographs(gbk)))
        characters += text;
    else
        characters += gbk;
}

} // namespace

std::u32string literalCharacters(const QByteArray& bytes, SourceEncoding encoding, StringKind kind)
{
    std::u32string characters;
    QByteArray escapedBytes;
    for (qsizetype i = 0; i < bytes.size();) {
        if (kind == StringKind::CLiteral && bytes[i] == '\\') {
            qsizetype length = 0;
            const char32_t c = escape(bytes, i, &length);
            i += length;
            if (c & ByteEscape) {
                escapedBytes += char(c & 0xFF);
                continue;
            }
            if (!escapedBytes.isEmpty() && c != 0) {
                appendEscapedBytes(characters, escapedBytes);
                escapedBytes.clear();
            }
            if (c)
                characters += c;
            continue;
        }
        if (!escapedBytes.isEmpty()) {
            appendEscapedBytes(characters, escapedBytes);
            escapedBytes.clear();
        }
        int length = 0;
        const char32_t c = decoded(bytes, i, encoding, &length);
        i += length;
        if (c == u'\n' || c >= 0x20)
            characters += c;
    }
    if (!escapedBytes.isEmpty())
        appendEscapedBytes(characters, escapedBytes);
    return characters;
}
