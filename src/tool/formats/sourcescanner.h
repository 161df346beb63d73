// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Finds the characters beyond ASCII that a text uses, block by block as it is read, so that an
// input of any size needs the same little memory. A C or C++ source gives only the characters
// inside its string and character literals (of any prefix, raw strings and universal character
// names included), not those of comments and code; any other text gives every one.

enum class SourceEncoding { Utf8, Gbk };

enum class SourceSyntax {
    // Characters inside the literals of C or C++.
    CLiterals,
    // Every character.
    AllText,
};

// Whether a file name is that of a C or C++ source or header (.c .h .cc .cpp .hpp .ino).
bool isCSourceName(QStringView fileName);

// Where something stands in a text: line and column from 1, the column counted in bytes.
struct SourcePosition {
    qint64 line = 1;
    qint64 column = 1;
};

// What is told each character found.
class CharacterSink
{
public:
    virtual ~CharacterSink() = default;
    // A character beyond ASCII (a code point from U+0080 to U+10FFFF, no surrogate), at the
    // position of its first byte (of the backslash, for a universal character name).
    virtual void found(char32_t character, SourcePosition position) = 0;
};

class SourceScanner
{
public:
    SourceScanner(SourceSyntax syntax, SourceEncoding encoding, CharacterSink& sink);

    // Scans the next bytes of the text. False, from the first byte the encoding does not allow
    // on, with error() and errorPosition() saying which; nothing more is scanned then.
    bool feed(const char* data, qsizetype size);
    // Ends the text: false where it stops inside a character.
    bool finish();

    // What is wrong at errorPosition(), once feed() or finish() has failed.
    QString error() const { return m_error; }
    SourcePosition errorPosition() const { return m_errorPosition; }

private:
    enum class State {
        Code,
        CodeSlash,
        LineComment,
        BlockComment,
        Literal,
        LiteralEscape,
        UniversalName,
        RawDelimiter,
        RawBody,
    };

    void lex(char32_t c, qint64 offset);
    void code(char32_t c);
    void foundAt(char32_t c, qint64 offset);
    bool fail(qint64 offset, const QString& error);
    bool decodeUtf8(quint8 byte, qint64 offset);
    bool decodeGbk(quint8 byte, qint64 offset);

    SourceSyntax m_syntax;
    SourceEncoding m_encoding;
    CharacterSink& m_sink;

    // Where the scan stands: the offset of the next byte, the current line and its first byte.
    qint64 m_offset = 0;
    qint64 m_line = 1;
    qint64 m_lineStart = 0;
    bool m_failed = false;
    QString m_error;
    SourcePosition m_errorPosition;

    // A character of several bytes being decoded: the bytes still to come, the value so far,
    // the least value its length may encode (0 once checked), and its first byte and offset.
    int m_pending = 0;
    char32_t m_value = 0;
    char32_t m_least = 0;
    qint64 m_start = 0;
    quint8 m_first = 0;

    State m_state = State::Code;
    // The identifier or number that the code has just gone through (its last few characters),
    // which tells a raw string's prefix and a digit separator from a character literal.
    char m_token[4] = {};
    int m_tokenLength = 0;
    bool m_number = false;
    // Within a comment or literal: a backslash just before (a line comment goes on past a line
    // break behind one), a star just before (a block comment ends with "*/"), the quote that
    // ends the literal.
    bool m_backslash = false;
    bool m_star = false;
    char32_t m_quote = 0;
    // A universal character name: the hexadecimal digits still to come, its value so far, the
    // offset of its backslash.
    int m_digitsLeft = 0;
    char32_t m_named = 0;
    qint64 m_namedAt = 0;
    // A raw string's delimiter, and how much of ")delimiter" the body has just matched (-1:
    // nothing).
    char m_delimiter[16] = {};
    int m_delimiterLength = 0;
    int m_matched = -1;
};
