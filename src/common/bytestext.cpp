// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "bytestext.h"

#include <charconv>
#include <iterator>

namespace
{

// The length of the valid UTF-8 character at bytes[i], or 0.
int characterLength(const QByteArray& bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return k < bytes.size() ? quint8(bytes[k]) : 0; };
    const quint8 b = at(i);
    const auto continuation = [&](qsizetype k) { return (at(k) & 0xC0) == 0x80; };
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        return continuation(i + 1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        const quint8 second = at(i + 1);
        if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second >= 0xA0))
            return 0;
        return continuation(i + 1) && continuation(i + 2) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        const quint8 second = at(i + 1);
        if ((b == 0xF0 && second < 0x90) || (b == 0xF4 && second >= 0x90))
            return 0;
        return continuation(i + 1) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    }
    return 0;
}

} // namespace

QString bytesText(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = characterLength(bytes, i);
        if (length == 0) {
            text += QChar(char16_t(0xDC00 + quint8(bytes[i])));
            ++i;
            continue;
        }
        text += QString::fromUtf8(bytes.constData() + i, length);
        i += length;
    }
    return text;
}

QByteArray textBytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 3);
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const char16_t c = end ? 0 : text[i].unicode();
        const bool escaped
            = !end && c >= 0xDC80 && c <= 0xDCFF && !(i > 0 && text[i - 1].isHighSurrogate());
        if (!end && !escaped)
            continue;
        bytes += QStringView(text).sliced(from, i - from).toUtf8();
        if (escaped)
            bytes += char(c - 0xDC00);
        from = i + 1;
    }
    return bytes;
}

void appendDecimal(std::string& bytes, long long number)
{
    char digits[24];
    const std::to_chars_result written
        = std::to_chars(std::begin(digits), std::end(digits), number);
    bytes.append(digits, std::size_t(written.ptr - digits));
}

QString quoted(const QByteArray& path) { return u'\'' + bytesText(path) + u'\''; }
