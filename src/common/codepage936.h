// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "types.h"

#include <QStringView>

#include <optional>

// Conversion between characters and their codes in code page 936, through Qt's ICU-backed "GBK"
// codec (Microsoft's table: the euro sign is 0x80, the em dash A1AA). The codec is checked once,
// on first use; without it the program cannot work, and it stops with a message saying so.

// The first character of text: one code point, so a surrogate pair stays whole. Empty for an
// empty text.
QStringView firstCharacter(QStringView text);

// The code of the first character of text, or nothing for an empty text, a character the table
// cannot represent and a lone surrogate.
std::optional<InternalCode> internalCodeOf(QStringView text);

// The character with a double-byte code, or an empty text for a code the table leaves unassigned.
QString characterOf(InternalCode code);
