// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "common/types.h"
#include "scan/sourcescanner.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <string>
#include <vector>

// A string of a source as a C string literal of its GB2312 bytes, for firmware that keeps its
// text in GB2312: "\xCE\xC2\xB6\xC8" for 温度.
enum class StringKind {
    // A C string literal as the source writes it: its escapes stay as they are, universal
    // character names become bytes like the characters they name, and a backslash before a line
    // break joins the lines, as the compiler joins them.
    CLiteral,
    // The body of a raw string literal, between its delimiter's parentheses.
    CRawLiteral,
    // A line of text, which is no C.
    Text,
};
// In a raw string and a line, quotes and backslashes are escaped, and so is the second question
// mark of every two (C's trigraphs, such as ??/, begin with two); in every kind a NUL byte is
// written \000, and CR LF reads as LF (a CR that ends the string is the first half of a line
// break, and dropped).

struct ConvertedString {
    // The string literal, quotes included; pieces are split where a hexadecimal escape would
    // take the next character in ("\xB6\xC8" "25").
    QByteArray literal;
    // The text as written, in the source's encoding (UTF-8 or GBK), fit for a C comment.
    QByteArray comment;
    // Whether the text has a character beyond ASCII.
    bool beyondAscii = false;
    // The characters that have no GB2312 code, each where it stands.
    struct Error {
        SourcePosition position;
        QString message;
    };
    std::vector<Error> errors;
};

// Converts a string as its bytes come, a part at a time, in memory that does not grow with its
// length: what it has converted waits in its members for the caller to take away.
class StringConverter
{
public:
    // Starts a string whose bytes (in the encoding) begin at position, with the literal's opening
    // quote. As written, its characters beyond ASCII stay as the source has them (in the same
    // literal's form), for a string that is kept as it was.
    void begin(
        SourceEncoding encoding, StringKind kind, SourcePosition position, bool asWritten = false);
    // The string's next bytes.
    void feed(const char* data, qsizetype size);
    // Ends the string, with the literal's closing quote.
    void end();

    // What is converted so far: the caller takes these away as it likes (begin() clears them):
    // the literal, its comment, the characters without a code.
    std::string literal;
    std::string comment;
    std::vector<ConvertedString::Error> errors;
    bool beyondAscii = false;

private:
    qsizetype convert(const quint8* bytes, qsizetype size, bool final);
    void appendCharacter(char32_t c, qint64 offset, const quint8* source, qsizetype length);
    void appendCommentCharacter(char32_t c);
    void lineBreakAt(qint64 offset);
    SourcePosition at(qint64 offset) const;

    SourceEncoding m_encoding = SourceEncoding::Utf8;
    StringKind m_kind = StringKind::CLiteral;
    SourcePosition m_position;
    // Which bytes need more than copying, in this kind.
    const std::array<bool, 256>* m_special = nullptr;
    const InternalCode* m_codes = nullptr;
    // The bytes of a character or escape that the last part cut short.
    quint8 m_carry[16] = {};
    int m_carried = 0;
    // How many bytes of the string came before the part being converted, and where its current
    // line starts.
    qint64 m_offset = 0;
    qint64 m_lines = 0;
    qint64 m_lineStart = 0;
    qint64 m_column0 = 1;
    // In the digits of a hexadecimal escape; just behind one; just behind a question mark; the
    // comment just behind a star.
    bool m_hexadecimalDigits = false;
    bool m_afterHexEscape = false;
    bool m_afterQuestionMark = false;
    bool m_commentStar = false;
    bool m_asWritten = false;
};

// The whole string whose bytes (in the encoding) begin at position.
ConvertedString convertString(
    const QByteArray& bytes, SourceEncoding encoding, StringKind kind, SourcePosition position);
