// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "gb2312strings.h"

#include "common/escapedbytes.h"

#include <QByteArray>

#include <string>
#include <vector>

// The characters of a string as the compiler reads them: a C literal's escapes become what they
// stand for (\n a line break, \" a quote, \u6E29 温; a run of byte escapes beyond ASCII the
// characters its bytes encode in the execution charset, as EscapedBytesReading reads them:
// "\xCE\xC2" 温), a backslash before a line break joins the lines; in a raw string
// and a line of text, CR LF reads as LF. Control characters but the line break are dropped: they
// take no room on a screen.
// With starts, the index in bytes where each character's bytes (or its escape) begin.
std::u32string literalCharacters(const QByteArray& bytes, SourceEncoding encoding, StringKind kind,
    ExecutionCharset charset = ExecutionCharset::Detect, std::vector<qsizetype>* starts = nullptr);
