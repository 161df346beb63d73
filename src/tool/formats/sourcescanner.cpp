// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "sourcescanner.h"

#include "common/codepage936.h"

namespace
{

bool isIdentifierCharacter(char32_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'_';
}

int hexDigitValue(char32_t c)
{
    if (c >= u'0' && c <= u'9')
        return int(c - u'0');
    if (c >= u'a' && c <= u'f')
        return int(c - u'a') + 10;
    if (c >= u'A' && c <= u'F')
        return int(c - u'A') + 10;
    return -1;
}

QString byteText(quint8 byte)
{
    return QStringLiteral("0x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
}

} // namespace

bool isCSourceName(QStringView fileName)
{
    for (QStringView suffix : { u".c", u".h", u".cc", u".cpp", u".hpp", u".ino" }) {
        if (fileName.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

SourceScanner::SourceScanner(SourceSyntax syntax, SourceEncoding encoding, CharacterSink& sink)
    : m_syntax(syntax)
    , m_encoding(encoding)
    , m_sink(sink)
{
}

bool SourceScanner::feed(const char* data, qsizetype size)
{
    if (m_failed)
        return false;
    const auto* bytes = reinterpret_cast<const quint8*>(data);
    const bool literals = m_syntax == SourceSyntax::CLiterals;
    for (qsizetype i = 0; i < size; ++i) {
        const quint8 byte = bytes[i];
        const qint64 offset = m_offset + i;
        if (byte < 0x80 && m_pending == 0) {
            if (byte == '\n') {
                ++m_line;
                m_lineStart = offset + 1;
            }
            if (literals)
                lex(byte, offset);
            continue;
        }
        const bool ok = m_encoding == SourceEncoding::Utf8 ? decodeUtf8(byte, offset)
                                                           : decodeGbk(byte, offset);
        if (!ok) {
            m_offset += i;
            return false;
        }
    }
    m_offset += size;
    return true;
}

bool SourceScanner::finish()
{
    if (m_failed)
        return false;
    if (m_pending != 0) {
        return fail(m_start,
            m_encoding == SourceEncoding::Utf8
                ? QStringLiteral("invalid UTF-8: the text ends inside a character")
                : QStringLiteral("invalid GBK: the text ends inside a character"));
    }
    return true;
}

bool SourceScanner::fail(qint64 offset, const QString& error)
{
    m_failed = true;
    m_error = error;
    m_errorPosition = SourcePosition { m_line, offset - m_lineStart + 1 };
    return false;
}

bool SourceScanner::decodeUtf8(quint8 byte, qint64 offset)
{
    if (m_pending > 0) {
        // A continuation byte, 10xxxxxx; anything else breaks the character off.
        if ((byte & 0xC0) != 0x80) {
            return fail(m_start,
                QStringLiteral("invalid UTF-8: the character that byte %1 begins is broken off "
                               "by byte %2")
                    .arg(byteText(m_first), byteText(byte)));
        }
        m_value = m_value << 6 | (byte & 0x3F);
        // Overlong forms, surrogates and values beyond U+10FFFF show at the second byte.
        if (m_least != 0) {
            const int left = m_pending - 1;
            const char32_t smallest = m_value << (6 * left);
            const char32_t largest = smallest | ((1u << (6 * left)) - 1);
            if (largest < m_least || smallest > 0x10FFFF
                || (smallest >= 0xD800 && largest <= 0xDFFF)) {
                return fail(m_start,
                    QStringLiteral("invalid UTF-8: the bytes from %1 on encode no character")
                        .arg(byteText(m_first)));
            }
            m_least = 0;
        }
        if (--m_pending > 0)
            return true;
        // A byte order mark opens the text; it is no character of it.
        if (m_value == 0xFEFF && m_start == 0)
            return true;
        if (m_syntax == SourceSyntax::AllText)
            foundAt(m_value, m_start);
        else
            lex(m_value, m_start);
        return true;
    }
    int length = 0;
    // C0 and C1 could only begin overlong forms, F5 to FF values beyond U+10FFFF.
    if (byte >= 0xC2 && byte <= 0xDF) {
        length = 2;
        m_value = byte & 0x1F;
        m_least = 0x80;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        length = 3;
        m_value = byte & 0x0F;
        m_least = 0x800;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        length = 4;
        m_value = byte & 0x07;
        m_least = 0x10000;
    } else {
        return fail(offset,
            QStringLiteral("invalid UTF-8: byte %1 cannot begin a character").arg(byteText(byte)));
    }
    m_pending = length - 1;
    m_start = offset;
    m_first = byte;
    return true;
}

bool SourceScanner::decodeGbk(quint8 byte, qint64 offset)
{
    if (m_pending == 0) {
        if (byte == 0x80) {
            // The euro sign, code page 936's one single byte beyond ASCII.
            if (m_syntax == SourceSyntax::AllText)
                foundAt(U'\u20AC', offset);
            else
                lex(U'\u20AC', offset);
            return true;
        }
        if (byte == 0xFF) {
            return fail(offset,
                QStringLiteral("invalid GBK: byte %1 cannot begin a character")
                    .arg(byteText(byte)));
        }
        m_pending = 1;
        m_value = byte;
        m_start = offset;
        return true;
    }
    m_pending = 0;
    const char16_t c = gbkCharacter(static_cast<quint8>(m_value), byte);
    if (c == 0) {
        return fail(m_start,
            QStringLiteral("invalid GBK: bytes %1 %2 encode no character")
                .arg(byteText(static_cast<quint8>(m_value)), byteText(byte)));
    }
    if (m_syntax == SourceSyntax::AllText)
        foundAt(c, m_start);
    else
        lex(c, m_start);
    return true;
}

void SourceScanner::foundAt(char32_t c, qint64 offset)
{
    if (c >= 0x80)
        m_sink.found(c, SourcePosition { m_line, offset - m_lineStart + 1 });
}

// Follows the C and C++ lexical states far enough to tell literals from comments and code. The
// preprocessor's lines are code like any other; a literal that a line break cuts short ends there.
void SourceScanner::lex(char32_t c, qint64 offset)
{
    switch (m_state) {
    case State::Code:
        code(c);
        return;
    case State::CodeSlash:
        if (c == u'/') {
            m_state = State::LineComment;
            m_backslash = false;
        } else if (c == u'*') {
            m_state = State::BlockComment;
            m_star = false;
        } else {
            m_state = State::Code;
            m_tokenLength = 0;
            m_number = false;
            code(c);
        }
        return;
    case State::LineComment:
        if (c == u'\n' && !m_backslash)
            m_state = State::Code;
        else if (c != u'\r')
            m_backslash = c == u'\\';
        return;
    case State::BlockComment:
        if (m_star && c == u'/')
            m_state = State::Code;
        else
            m_star = c == u'*';
        return;
    case State::Literal:
        if (c == u'\\')
            m_state = State::LiteralEscape;
        else if (c == m_quote || c == u'\n')
            m_state = State::Code;
        else
            foundAt(c, offset);
        return;
    case State::LiteralEscape:
        if (c == u'u' || c == u'U') {
            m_state = State::UniversalName;
            m_digitsLeft = c == u'u' ? 4 : 8;
            m_named = 0;
            // The backslash is the byte before the letter.
            m_namedAt = offset - 1;
        } else {
            m_state = State::Literal;
            foundAt(c, offset);
        }
        return;
    case State::UniversalName:
        if (const int digit = hexDigitValue(c); digit >= 0) {
            m_named = m_named << 4 | char32_t(digit);
            if (--m_digitsLeft == 0) {
                m_state = State::Literal;
                if (m_named <= 0x10FFFF && (m_named < 0xD800 || m_named > 0xDFFF))
                    foundAt(m_named, m_namedAt);
            }
        } else {
            m_state = State::Literal;
            lex(c, offset);
        }
        return;
    case State::RawDelimiter:
        if (c == u'(') {
            m_state = State::RawBody;
            m_matched = -1;
        } else if (m_delimiterLength < int(sizeof m_delimiter) && c > u' ' && c < 0x7F && c != u')'
            && c != u'\\') {
            m_delimiter[m_delimiterLength++] = char(c);
        } else {
            // Not a raw string after all.
            m_state = State::Code;
            code(c);
        }
        return;
    case State::RawBody:
        if (m_matched == m_delimiterLength && c == u'"') {
            m_state = State::Code;
            return;
        }
        if (m_matched >= 0 && m_matched < m_delimiterLength
            && c == char32_t(m_delimiter[m_matched]))
            ++m_matched;
        else
            m_matched = c == u')' ? 0 : -1;
        foundAt(c, offset);
        return;
    }
}

void SourceScanner::code(char32_t c)
{
    if (c == u'/') {
        m_state = State::CodeSlash;
        return;
    }
    if (c == u'"') {
        const QLatin1StringView token(m_token, std::min(m_tokenLength, int(sizeof m_token)));
        const bool raw = m_tokenLength <= 3 && !m_number
            && (token == QLatin1StringView("R") || token == QLatin1StringView("LR")
                || token == QLatin1StringView("uR") || token == QLatin1StringView("UR")
                || token == QLatin1StringView("u8R"));
        m_state = raw ? State::RawDelimiter : State::Literal;
        m_quote = c;
        m_delimiterLength = 0;
        m_tokenLength = 0;
        return;
    }
    if (c == u'\'' && m_number) {
        // A digit separator, as in 1'000'000.
        return;
    }
    if (c == u'\'') {
        m_state = State::Literal;
        m_quote = c;
        m_tokenLength = 0;
        return;
    }
    if (isIdentifierCharacter(c) || (m_number && c == u'.')) {
        if (m_tokenLength == 0)
            m_number = c >= u'0' && c <= u'9';
        if (m_tokenLength < int(sizeof m_token))
            m_token[m_tokenLength] = char(c);
        ++m_tokenLength;
        return;
    }
    m_tokenLength = 0;
    m_number = false;
}
