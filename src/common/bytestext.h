// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// File names are bytes, not always UTF-8. In messages they are carried as text in which each byte
// that begins no valid UTF-8 character stands for itself as U+DC80 to U+DCFF (a lone surrogate,
// which no real text holds), so that the message written out holds the name's own bytes.
QString bytesText(const QByteArray& bytes);
// A path as messages quote it, with its own bytes.
QString quoted(const QByteArray& path);
// The bytes of a text made so: UTF-8, with each lone U+DC80 to U+DCFF the byte it stands for.
QByteArray textBytes(const QString& text);
// The number's decimal digits appended to bytes.
void appendDecimal(std::string& bytes, long long number);
