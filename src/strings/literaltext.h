// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "gb2312strings.h"

#include <QByteArray>

#include <string>

// The characters of a string as the compiler reads them: a C literal's escapes become what they
// stand for (\n a line break, \" a quote, \u6E29 温; a run of byte escapes beyond ASCII the
// characters of its bytes, in UTF-8 where they are that and else in GBK, as gb2312 writes them:
// "\xCE\xC2" 温), a backslash before a line break joins the lines; in a raw string
// and a line of text, CR LF reads as LF. Control characters but the line break are dropped: they
// take no room on a screen.
std::u32string literalCharacters(const QByteArray& bytes, SourceEncoding encoding, StringKind kind);
