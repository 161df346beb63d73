// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// What a font file says it is by its first bytes: one of the formats that FreeType reads (gzip
// around one of them, PCF, BDF, TrueType, OpenType, a collection of faces), or none of them, and
// so a file of records, which has no header.
enum class FontKind { Records, Gzip, Pcf, Bdf, TrueType, OpenType, Collection };
FontKind fontKindOf(QByteArrayView head);
// What messages call a kind: "a gzipped file", "a PCF font".
QString fontKindName(FontKind kind);

// Whether the file at path says it is a face of a kind FreeType reads (false where it cannot be
// read: the reader that opens it then says why).
bool isFaceFile(const QByteArray& path);
