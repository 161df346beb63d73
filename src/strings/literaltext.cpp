// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "literaltext.h"

#include "common/codepage936.h"
#include "common/escapedbytes.h"
#include "common/hexdigit.h"

#include <utility>
#include <vector>

namespace
{

// What an escape of a byte beyond ASCII stands for: the byte, with this mark.
constexpr char32_t ByteEscape = 0x40000000;
// What a backslash before a line break stands for: no character at all.
constexpr char32_t Splice = 0x20000000;

// The character that the bytes from i on begin, and how many bytes it takes.
char32_t decoded(QByteArrayView bytes, qsizetype i, SourceEncoding encoding, int* length)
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
    // The scanner has checked a UTF-8 file's bytes; only a literal cut short can end in a piece of
    // a character, which is none.
    const char32_t c = utf8CharacterAt(bytes, i, length);
    if (*length == 0) {
        *length = 1;
        return U'\uFFFD';
    }
    return c;
}

// An escape of a C literal at bytes[i], a backslash: what it stands for (Splice for a line
// joined to the next), and how many bytes it takes.
char32_t escape(QByteArrayView bytes, qsizetype i, qsizetype* length)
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
        return Splice;
    case '\r':
        *length = i + 2 < size && bytes[i + 2] == '\n' ? 3 : 2;
        return Splice;
    case 'x': {
        qsizetype end = i + 2;
        unsigned value = 0;
        while (end < size && hexDigitValue(quint8(bytes[end])) >= 0)
            value = value << 4 | unsigned(hexDigitValue(quint8(bytes[end++])));
        *length = end - i;
        return value < 0x80 ? char32_t(value) : value < 0x100 ? ByteEscape | value : U'\uFFFD';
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
        return value < 0x80 ? char32_t(value) : value < 0x100 ? ByteEscape | value : U'\uFFFD';
    }
    // \" \' \\ \? and the rest: the character itself; \t and its kind their control characters.
    switch (e) {
    case 't':
        return u'\t';
    case 'r':
        return u'\r';
    case 'a':
        return 0x07;
    case 'b':
        return 0x08;
    case 'f':
        return 0x0C;
    case 'v':
        return 0x0B;
    default:
        return char32_t(e);
    }
}

} // namespace

std::u32string literalCharacters(QByteArrayView bytes, SourceEncoding encoding, StringKind kind,
    ExecutionCharset charset, LiteralPlaces* places)
{
    std::u32string characters;
    appendLiteralCharacters(characters, bytes, encoding, kind, charset, places);
    return characters;
}

void appendLiteralCharacters(std::u32string& characters, QByteArrayView bytes,
    SourceEncoding encoding, StringKind kind, ExecutionCharset charset, LiteralPlaces* places)
{
    const std::size_t base = characters.size();
    // No more characters than bytes.
    characters.reserve(base + std::size_t(bytes.size()));
    std::vector<qsizetype>* starts = places && places->withStarts ? &places->starts : nullptr;
    if (places) {
        places->starts.clear();
        places->controls.clear();
        places->undecoded.clear();
    }
    std::vector<qsizetype> at;
    // The runs of escaped bytes beyond ASCII, each with the place among the characters where it
    // stands and the place of each byte's escape: read once the whole literal is known.
    struct Run {
        std::size_t at = 0;
        QByteArray bytes;
        std::vector<qsizetype> escapes;
    };
    std::vector<Run> runs;
    Run run;
    const auto endRun = [&] {
        if (!run.bytes.isEmpty()) {
            run.at = characters.size();
            runs.push_back(std::exchange(run, {}));
        }
    };
    const auto add = [&](char32_t c, qsizetype start) {
        characters += c;
        if (starts)
            at.push_back(start);
    };
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype start = i;
        if (kind == StringKind::CLiteral && bytes[i] == '\\') {
            qsizetype length = 0;
            const char32_t c = escape(bytes, i, &length);
            i += length;
            if (c & ByteEscape) {
                run.bytes += char(c & 0xFF);
                run.escapes.push_back(start);
                continue;
            }
            endRun();
            if (c == Splice)
                continue;
            if (c < 0x20 && c != u'\n') {
                if (places)
                    places->controls.push_back({ start, c });
                continue;
            }
            add(c, start);
            continue;
        }
        if (!run.bytes.isEmpty())
            endRun();
        int length = 0;
        const char32_t c = decoded(bytes, i, encoding, &length);
        i += length;
        if (c == u'\n' || c >= 0x20)
            add(c, start);
        else if (places && !(c == u'\r' && i < bytes.size() && bytes[i] == '\n'))
            places->controls.push_back({ start, c });
    }
    endRun();
    if (runs.empty()) {
        if (starts)
            *starts = std::move(at);
        return;
    }
    std::vector<QByteArrayView> views;
    for (const Run& each : runs)
        views.push_back(each.bytes);
    const bool utf8 = EscapedBytesReading(charset).readsAsUtf8(views);
    // The literal's characters again, each run's between them.
    const std::u32string read = characters.substr(base);
    characters.resize(base);
    std::vector<qsizetype> outStarts;
    std::size_t copied = 0;
    const auto copy = [&](std::size_t to) {
        characters.append(read, copied, to - copied);
        if (starts)
            outStarts.insert(
                outStarts.end(), at.begin() + qsizetype(copied), at.begin() + qsizetype(to));
        copied = to;
    };
    if (places)
        places->utf8 = utf8;
    for (const Run& each : runs) {
        copy(each.at - base);
        const std::vector<EscapedBytesReading::Character> read
            = EscapedBytesReading::characters(each.bytes, utf8);
        for (std::size_t k = 0; k < read.size(); ++k) {
            const EscapedBytesReading::Character& c = read[k];
            const qsizetype escape = each.escapes[std::size_t(c.start)];
            if (c.character == U'\uFFFD') {
                const qsizetype end = k + 1 < read.size() ? read[k + 1].start : each.bytes.size();
                if (places)
                    places->undecoded.push_back({ escape, each.bytes.mid(c.start, end - c.start) });
                continue;
            }
            characters += c.character;
            if (starts)
                outStarts.push_back(escape);
        }
    }
    copy(read.size());
    if (starts)
        *starts = std::move(outStarts);
}
