// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The code of one character in code page 936, high byte first: a double-byte character is
// 0x8140 or more, a single-byte one at most 0xFF (at most 0x80 but for a few private-use
// characters that Qt's table puts at 0xFF).
using InternalCode = quint16;

constexpr bool isDoubleByte(InternalCode code) { return code > 0xFF; }

// Byte offset of a glyph record in the font file. Codes with a byte below 0xA1 give negative
// offsets, so the type is signed.
using StartAddress = qint32;

// One 16 x 16 glyph: rows from top to bottom, two bytes a row (columns 0-7, then 8-15), the most
// significant bit of each byte the leftmost dot, a set bit an inked dot.
constexpr int GlyphBytes = 32;
using GlyphPattern = std::array<quint8, GlyphBytes>;

// A byte as exactly two uppercase hexadecimal digits: "00" to "FF".
QString hexByteText(quint8 byte);

// A code as uppercase hexadecimal without leading zeros: "B0A1", "80", "61".
QString codeText(InternalCode code);

// An address as uppercase hexadecimal without leading zeros followed by "H"; a negative one is
// written as the eight digits of its 32-bit two's complement: "B040H", "0H", "FFFE7BE0H".
QString addressCaption(StartAddress address);
