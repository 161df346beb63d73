// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "font/fontimage.h"

#include <QByteArray>

// The tests' small font file: 啊 (B0A1) holds the bytes 00 to 1F, 一 (D2BB) F8 0F sixteen times,
// every other record of the whole table is blank.
inline QByteArray fixtureFont()
{
    QByteArray bytes(FontTableBytes, '\0');
    for (int i = 0; i < GlyphBytes; ++i) {
        bytes[recordOffset(0xB0A1) + i] = char(i);
        bytes[recordOffset(0xD2BB) + i] = i % 2 == 0 ? '\xF8' : '\x0F';
    }
    return bytes;
}

// The record of a code in the fixture.
inline QByteArray fixtureRecord(InternalCode code)
{
    return fixtureFont().mid(recordOffset(code), GlyphBytes);
}
