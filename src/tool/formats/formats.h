// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "glyphset.h"

#include <QByteArray>

#include <vector>

// The formats a set of glyphs is written in, each a pure function of the glyphs (in ascending
// order of their codes, one a code) and its options, byte for byte the same on any machine. The
// README gives each format byte by byte.

struct CFormatOptions {
    // The prefix of every name: hzk16_glyph(), HZK16_COUNT.
    QByteArray prefix = "hzk16";
    // The words that place the tables in the target's memory (code, __code, PROGMEM), if any.
    QByteArray storage;
};

// A C99 and C++ header, for one file to include: the records, the tables of GB2312 codes and of
// code points, and the functions that find a glyph by either.
QByteArray writeCFormat(const std::vector<Glyph>& glyphs, const CFormatOptions& options);

// 8051 assembler in A51 syntax, for a code segment of the firmware's own: a label and a comment a
// glyph, its record in DB lines, and a DW table of the codes.
QByteArray writeAsmFormat(const std::vector<Glyph>& glyphs, const QByteArray& prefix);

// For a serial flash: big-endian u16 n, n big-endian u16 codes in ascending order, then the n
// records in the same order.
QByteArray writeBinFormat(const std::vector<Glyph>& glyphs);

// An HZK16 font file holding only these glyphs' records, the others blank, up to the end of the
// zone of the last one.
QByteArray writeHzk16Format(const std::vector<Glyph>& glyphs);

// Whether text can be a C identifier (and so a prefix of names).
bool isIdentifier(const QByteArray& text);
