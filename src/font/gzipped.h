// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Font files kept gzipped, as X's PCF fonts are (unifont.pcf.gz): unpacked once, whole, in
// memory, so that a reader that seeks back and forth through the file (FreeType's PCF driver)
// reads plain bytes instead of restarting the gzip stream at every backward seek.

// The most bytes a gzipped font file may unpack to: several times the largest font a screen can
// use (GNU Unifont's whole PCF is 8 MB).
constexpr qsizetype GunzippedLimit = 256 * 1024 * 1024;

// The bytes that the gzip data unpacks to (every member, one after another); or nothing, with why
// in error: the data is damaged or cut short, unpacks to more than GunzippedLimit, or zlib cannot
// be loaded.
std::optional<QByteArray> gunzipped(QByteArrayView bytes, QString* error);
