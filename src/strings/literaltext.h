// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "gb2312strings.h"

#include "common/escapedbytes.h"

#include <QByteArray>
#include <QByteArrayView>

#include <string>
#include <utility>
#include <vector>

// The characters of a string as the compiler reads them: a C literal's escapes become what they
// stand for (\n a line break, \" a quote, \u6E29 温; a run of byte escapes beyond ASCII the
// characters its bytes encode in the execution charset, as EscapedBytesReading reads them:
// "\xCE\xC2" 温), a backslash before a line break joins the lines; in a raw string
// and a line of text, CR LF reads as LF. Control characters but the line break are dropped: they
// take no room on a screen.
// Where the characters stand in bytes: the index where each one's bytes (or its escape) begin,
// and the control characters dropped (a tab, \a, a lone CR), each with its index.
struct LiteralPlaces {
    // Whether the starts are asked for, or the controls alone.
    bool withStarts = true;
    std::vector<qsizetype> starts;
    std::vector<std::pair<qsizetype, char32_t>> controls;
    // The escaped bytes that encode no character in the charset they are read in, each with the
    // index of its escape: left out, as the scanner leaves them out.
    std::vector<std::pair<qsizetype, QByteArray>> undecoded;
    bool utf8 = false;
};
std::u32string literalCharacters(QByteArrayView bytes, SourceEncoding encoding, StringKind kind,
    ExecutionCharset charset = ExecutionCharset::Detect, LiteralPlaces* places = nullptr);
// The same, appended to characters (the places counted from the literal's first character).
void appendLiteralCharacters(std::u32string& characters, QByteArrayView bytes,
    SourceEncoding encoding, StringKind kind, ExecutionCharset charset, LiteralPlaces* places);
