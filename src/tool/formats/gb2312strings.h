// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "sourcescanner.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A string of a source as a C string literal of its GB2312 bytes, for firmware that keeps its
// text in GB2312: "\xCE\xC2\xB6\xC8" for 温度.
enum class StringKind {
    // A C string literal as the source writes it: its escapes stay as they are, and universal
    // character names become bytes like the characters they name.
    CLiteral,
    // A raw string literal, with its delimiter and parentheses: x(...)x.
    CRawLiteral,
    // A line of text, which is no C: its quotes and backslashes are escaped.
    Text,
};

struct ConvertedString {
    // The string literal, quotes included; pieces are split where a hexadecimal escape would
    // take the next character in ("\xB6\xC8" "25").
    QByteArray literal;
    // The text as written, in UTF-8, fit for a C comment.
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

// The string whose bytes (in the encoding) begin at position.
ConvertedString convertString(
    const QByteArray& bytes, SourceEncoding encoding, StringKind kind, SourcePosition position);
