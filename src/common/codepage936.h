// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "types.h"

#include <QStringView>

#include <optional>

// Conversion between characters and their codes in code page 936, as Qt's ICU-backed "GBK" codec
// has it (Microsoft's table: the euro sign is 0x80, the em dash A1AA), from tables read from the
// codec when the programs are built; a Qt without it cannot build them.

// The first character of text: one code point, so a surrogate pair stays whole. Empty for an
// empty text.
QStringView firstCharacter(QStringView text);

// The code of the first character of text, or nothing for an empty text, a character the table
// cannot represent and a lone surrogate.
std::optional<InternalCode> internalCodeOf(QStringView text);

// The character with a double-byte code, or an empty text for a code the table leaves unassigned.
QString characterOf(InternalCode code);

// The character of a double-byte code, from its lead byte (0x81 to 0xFE) and trail byte (0x40 to
// 0x7E or 0x80 to 0xFE), or 0 for an unassigned code or bytes that form none. Every character of
// the table lies in the Basic Multilingual Plane.
char16_t gbkCharacter(quint8 lead, quint8 trail);

// The double-byte code of a character in code page 936, or nothing (for ASCII, the euro sign's
// single byte 80, and every character the code page lacks). The first call reads the whole table.
std::optional<InternalCode> doubleByteCodeOf(char32_t character);
