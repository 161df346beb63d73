// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "gb2312strings.h"

#include "common/codepage936.h"
#include "glyphset.h"

namespace
{

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

class Converter
{
public:
    Converter(SourceEncoding encoding, SourcePosition position)
        : encoding(encoding)
        , position(position)
    {
    }

    // The length of the character at bytes[i] and its code point.
    int decode(const QByteArray& bytes, qsizetype i, char32_t* c) const
    {
        const quint8 b = quint8(bytes[i]);
        if (b < 0x80) {
            *c = b;
            return 1;
        }
        if (encoding == SourceEncoding::Gbk) {
            if (b == 0x80 || i + 1 >= bytes.size()) {
                *c = U'\u20AC';
                return 1;
            }
            *c = gbkCharacter(b, quint8(bytes[i + 1]));
            return 2;
        }
        // The scanner has checked the bytes.
        const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        char32_t value = b & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (int k = 1; k < length && i + k < bytes.size(); ++k)
            value = value << 6 | (quint8(bytes[i + k]) & 0x3F);
        *c = value;
        return length;
    }

    void appendAscii(char c)
    {
        if (afterHexEscape && isHexDigit(c))
            out.literal += "\" \"";
        afterHexEscape = false;
        out.literal += c;
    }

    void appendCharacter(char32_t c, SourcePosition at)
    {
        out.beyondAscii = out.beyondAscii || c >= 0x80;
        if (c < 0x80) {
            appendAscii(char(c));
            return;
        }
        const std::optional<InternalCode> code = gb2312CodeOf(c);
        if (!code) {
            out.errors.push_back(
                { at, QStringLiteral("%1 has no GB2312 code").arg(characterName(c)) });
            return;
        }
        for (const quint8 byte : { quint8(*code >> 8), quint8(*code & 0xFF) })
            out.literal += "\\x" + hexByteText(byte).toLatin1();
        afterHexEscape = true;
    }

    void appendComment(char32_t c)
    {
        if (c == u'\n') {
            out.comment += "\\n";
        } else if (c == u'/' && out.comment.endsWith('*')) {
            out.comment += "\\/";
        } else if (c >= 0x20 || c == u'\t') {
            out.comment += QString::fromUcs4(&c, 1).toUtf8();
        }
    }

    // The place of the byte at offset i, counting the line breaks before it.
    SourcePosition at(qsizetype i) const
    {
        return { position.line + lines, i - lineStart + column0 };
    }
    void lineBreakAt(qsizetype i)
    {
        ++lines;
        lineStart = i + 1;
        column0 = 1;
    }

    SourceEncoding encoding;
    SourcePosition position;
    ConvertedString out;
    bool afterHexEscape = false;
    qint64 lines = 0;
    qsizetype lineStart = 0;
    qint64 column0 = 0;
};

} // namespace

ConvertedString convertString(
    const QByteArray& source, SourceEncoding encoding, StringKind kind, SourcePosition position)
{
    Converter converter(encoding, position);
    converter.column0 = position.column;
    QByteArray bytes = source;
    qsizetype begin = 0;
    if (kind == StringKind::CRawLiteral) {
        // x(...)x: the body between the delimiter's parentheses.
        const qsizetype open = bytes.indexOf('(');
        begin = open + 1;
        bytes.truncate(std::max(begin, bytes.size() - open - 1));
    }
    if (kind == StringKind::Text && bytes.endsWith('\r'))
        bytes.chop(1);
    converter.out.literal = "\"";
    for (qsizetype i = begin; i < bytes.size();) {
        const char b = bytes[i];
        if (kind == StringKind::CLiteral && b == '\\' && i + 1 < bytes.size()) {
            const char e = bytes[i + 1];
            const int digits = e == 'u' ? 4 : e == 'U' ? 8 : 0;
            bool ok = digits > 0 && i + 2 + digits <= bytes.size();
            const char32_t named = ok ? bytes.mid(i + 2, digits).toUInt(&ok, 16) : 0;
            if (ok && named >= 0x80) {
                for (qsizetype k = i; k < i + 2 + digits; ++k)
                    converter.appendComment(char32_t(quint8(bytes[k])));
                converter.appendCharacter(named, converter.at(i));
                i += 2 + digits;
                continue;
            }
            if (quint8(e) < 0x80) {
                // An escape as written, with the digits of a hexadecimal one.
                qsizetype end = i + 2;
                if (e == 'x') {
                    while (end < bytes.size() && isHexDigit(bytes[end]))
                        ++end;
                }
                for (qsizetype k = i; k < end; ++k) {
                    converter.out.literal += bytes[k];
                    converter.appendComment(char32_t(quint8(bytes[k])));
                }
                converter.afterHexEscape = e == 'x';
                if (e == '\n')
                    converter.lineBreakAt(i + 1);
                i = end;
                continue;
            }
            converter.out.literal += b;
            converter.afterHexEscape = false;
            converter.appendComment(u'\\');
            ++i;
            continue;
        }
        char32_t c = 0;
        const int length = converter.decode(bytes, i, &c);
        const SourcePosition place = converter.at(i);
        if (kind != StringKind::CLiteral && (c == u'"' || c == u'\\')) {
            converter.appendAscii('\\');
            converter.out.literal += char(c);
        } else if (c == u'\n') {
            converter.out.literal += "\\n";
            converter.afterHexEscape = false;
        } else if (c == u'\r') {
            converter.out.literal += "\\r";
            converter.afterHexEscape = false;
        } else {
            converter.appendCharacter(c, place);
        }
        converter.appendComment(c);
        if (c == u'\n')
            converter.lineBreakAt(i);
        i += length;
    }
    converter.out.literal += '"';
    return converter.out;
}
