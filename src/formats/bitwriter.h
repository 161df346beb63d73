// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <QByteArray>

// A number's low bytes appended, or written at at, the lowest first, as little-endian formats
// (LVGL's binary font, the font for flash) hold them.
inline void appendLittle(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i) & 0xFF);
}
inline void appendLittle16(QByteArray& out, quint32 value) { appendLittle(out, value, 2); }
inline void appendLittle32(QByteArray& out, quint32 value) { appendLittle(out, value, 4); }
inline void putLittle(QByteArray& out, qsizetype at, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + i] = char(value >> (8 * i) & 0xFF);
}

// Bits appended to bytes, in the order a format's reader takes them: LVGL's from the high bit of
// each byte on, u8g2's from the low bit; the last byte filled with clear bits once finished (also
// when the writer goes).
enum class BitOrder { HighFirst, LowFirst };

template <BitOrder Order> class BitWriter
{
public:
    explicit BitWriter(QByteArray& out)
        : m_out(out)
    {
    }
    ~BitWriter() { finish(); }
    BitWriter(const BitWriter&) = delete;
    BitWriter& operator=(const BitWriter&) = delete;

    // The value's low count bits (at most 32): from its high one on where the high bit comes
    // first, else from its low one.
    void append(quint32 value, int count)
    {
        const quint64 bits = value & ((quint64(1) << count) - 1);
        if constexpr (Order == BitOrder::HighFirst) {
            m_bits = m_bits << count | bits;
            m_count += count;
            while (m_count >= 8) {
                m_count -= 8;
                m_out += char(quint8(m_bits >> m_count));
            }
        } else {
            m_bits |= bits << m_count;
            m_count += count;
            while (m_count >= 8) {
                m_out += char(quint8(m_bits));
                m_bits >>= 8;
                m_count -= 8;
            }
        }
    }
    void finish()
    {
        if (m_count > 0) {
            m_out += char(quint8(Order == BitOrder::HighFirst ? m_bits << (8 - m_count) : m_bits));
        }
        m_bits = 0;
        m_count = 0;
    }

private:
    QByteArray& m_out;
    quint64 m_bits = 0;
    int m_count = 0;
};
