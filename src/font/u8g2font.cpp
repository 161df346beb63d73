// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "u8g2font.h"

#include "common/charactername.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{

constexpr char Section[] = "U8G2_FONT_SECTION(\"";

// The bytes of the C string literal pieces that follow the array's '=': each piece's characters
// as they are, its escapes (octal, hexadecimal, the single characters) as the bytes they stand
// for; nothing where the text holds no such literal.
std::optional<QByteArray> literalBytes(const QByteArray& source)
{
    const qsizetype section = source.indexOf(Section);
    const qsizetype equals = section < 0 ? -1 : source.indexOf('=', section);
    if (equals < 0)
        return std::nullopt;
    QByteArray out;
    qsizetype at = equals + 1;
    bool any = false;
    for (;;) {
        while (at < source.size()
            && (source[at] == ' ' || source[at] == '\n' || source[at] == '\r'
                || source[at] == '\t'))
            ++at;
        if (at >= source.size() || source[at] != '"')
            break;
        any = true;
        for (++at; at < source.size() && source[at] != '"'; ++at) {
            if (source[at] != '\\') {
                out += source[at];
                continue;
            }
            if (++at >= source.size())
                return std::nullopt;
            const char c = source[at];
            if (c >= '0' && c <= '7') {
                int value = 0;
                for (int k = 0;
                     k < 3 && at < source.size() && source[at] >= '0' && source[at] <= '7';
                     ++k, ++at)
                    value = value * 8 + (source[at] - '0');
                --at;
                out += char(value & 0xFF);
            } else if (c == 'x') {
                int value = 0;
                while (at + 1 < source.size() && std::isxdigit(quint8(source[at + 1])))
                    value = (value * 16 + QByteArray(1, source[++at]).toInt(nullptr, 16)) & 0xFF;
                out += char(value);
            } else {
                const char* from = "ntrabfv";
                const char to[] = { '\n', '\t', '\r', '\a', '\b', '\f', '\v' };
                const char* found = std::strchr(from, c);
                out += found && c ? to[found - from] : c;
            }
        }
        if (at >= source.size())
            return std::nullopt;
        ++at;
    }
    if (!any)
        return std::nullopt;
    return out;
}

// The bits of a glyph's record, from the low bit of each byte on; past its end, 0.
class LowBits
{
public:
    LowBits(const QByteArray& bytes, qsizetype begin, qsizetype end)
        : m_bytes(bytes)
        , m_bit(begin * 8)
        , m_end(end * 8)
    {
    }
    quint32 take(int count)
    {
        quint32 value = 0;
        for (int k = 0; k < count; ++k, ++m_bit) {
            if (m_bit < m_end && (quint8(m_bytes[m_bit / 8]) >> (m_bit % 8)) & 1)
                value |= 1u << k;
        }
        return value;
    }
    int takeSigned(int count) { return int(take(count)) - (count > 0 ? 1 << (count - 1) : 0); }
    bool ended() const { return m_bit >= m_end; }

private:
    const QByteArray& m_bytes;
    qint64 m_bit = 0;
    qint64 m_end = 0;
};

} // namespace

std::unique_ptr<U8g2Font> U8g2Font::readArray(
    const QByteArray& source, const QString& name, QString* error)
{
    std::optional<QByteArray> bytes = literalBytes(source);
    if (!bytes) {
        *error = QStringLiteral("it names U8G2_FONT_SECTION, but holds no u8g2 font's string");
        return nullptr;
    }
    return read(std::move(*bytes), name, error);
}

std::unique_ptr<U8g2Font> U8g2Font::read(QByteArray bytes, const QString& name, QString* error)
{
    const auto damaged = [&](const QString& why) {
        *error = QStringLiteral("it holds a u8g2 font, but %1").arg(why);
        return nullptr;
    };
    if (bytes.size() < 25)
        return damaged(QStringLiteral("its header is cut short"));
    const auto byteAt
        = [&](qsizetype at) { return at < bytes.size() ? int(quint8(bytes[at])) : 0; };
    std::unique_ptr<U8g2Font> font(new U8g2Font);
    font->m_zeroBits = byteAt(2);
    font->m_oneBits = byteAt(3);
    font->m_widthBits = byteAt(4);
    font->m_heightBits = byteAt(5);
    font->m_xBits = byteAt(6);
    font->m_yBits = byteAt(7);
    font->m_advanceBits = byteAt(8);
    for (const int bits : { font->m_zeroBits, font->m_oneBits, font->m_widthBits,
             font->m_heightBits, font->m_xBits, font->m_yBits, font->m_advanceBits }) {
        if (bits > 16)
            return damaged(QStringLiteral("its fields are wider than u8g2 reads"));
    }
    if (font->m_zeroBits < 1 || font->m_oneBits < 1)
        return damaged(QStringLiteral("its runs have fields of no bits"));
    const int boxHeight = byteAt(10);
    const int boxBottom = qint8(byteAt(12));
    const int unicode = byteAt(21) << 8 | byteAt(22);
    // The glyphs below U+0100, one after another up to a record of length 0.
    qsizetype at = 23;
    while (at + 1 < bytes.size() && byteAt(at + 1) != 0) {
        const int length = byteAt(at + 1);
        if (length < 2 || at + length > bytes.size())
            return damaged(QStringLiteral("a glyph's record passes its end"));
        font->m_glyphs.push_back({ char32_t(byteAt(at)), at + 2, at + length });
        at += length;
    }
    // From U+0100 on, past the jump table: its entries to the one of the last code 0xFFFF.
    qsizetype entry = 23 + unicode;
    qsizetype first = entry;
    for (int blocks = 0;; ++blocks) {
        if (entry + 4 > bytes.size() || blocks > 0x10000)
            return damaged(QStringLiteral("its jump table passes its end"));
        if (blocks == 0)
            first += byteAt(entry) << 8 | byteAt(entry + 1);
        const int last = byteAt(entry + 2) << 8 | byteAt(entry + 3);
        entry += 4;
        if (last == 0xFFFF)
            break;
    }
    for (at = first; at + 2 < bytes.size() && (byteAt(at) << 8 | byteAt(at + 1)) != 0;) {
        const int length = byteAt(at + 2);
        if (length < 3 || at + length > bytes.size())
            return damaged(QStringLiteral("a glyph's record passes its end"));
        font->m_glyphs.push_back(
            { char32_t(byteAt(at) << 8 | byteAt(at + 1)), at + 3, at + length });
        at += length;
    }
    std::stable_sort(font->m_glyphs.begin(), font->m_glyphs.end(),
        [](const Entry& a, const Entry& b) { return a.character < b.character; });
    const int ascent = std::clamp(boxHeight + boxBottom, 0, MaximumGlyphBox);
    const int descent = std::clamp(-boxBottom, 0, MaximumGlyphBox - ascent);
    font->m_bytes = std::move(bytes);
    font->setLine(name, std::max(1, ascent + descent), ascent, descent);
    return font;
}

QByteArray U8g2Font::description() const
{
    return "a u8g2 font of " + QByteArray::number(qsizetype(m_glyphs.size())) + " glyphs";
}

bool U8g2Font::hasGlyph(char32_t character) const
{
    return entryOfCharacter(m_glyphs, character) != nullptr;
}

FontSource::Inked U8g2Font::inkedGlyph(
    char32_t character, std::optional<InternalCode> code, int depth) const
{
    const Entry* entry = entryOfCharacter(m_glyphs, character);
    if (!entry)
        return { std::nullopt, missing(character, code) };
    LowBits bits(m_bytes, entry->bits, entry->end);
    const int width = int(bits.take(m_widthBits));
    const int height = int(bits.take(m_heightBits));
    const int left = bits.takeSigned(m_xBits);
    const int bottom = bits.takeSigned(m_yBits);
    const int advance = bits.takeSigned(m_advanceBits);
    if (width > MaximumGlyphBox || height > MaximumGlyphBox)
        return damagedGlyph(character, code);
    // Runs of clear dots and set dots, each pair repeated while a 1 bit follows, until the box is
    // full; a full dot at any depth is full ink.
    GlyphBitmap dots({ width, height }, depth);
    const qint64 count = qint64(width) * height;
    const int full = (1 << depth) - 1;
    qint64 position = 0;
    while (width > 0 && position < count && !bits.ended()) {
        const int clear = int(bits.take(m_zeroBits));
        const int set = int(bits.take(m_oneBits));
        do {
            position += clear;
            for (int k = 0; k < set && position < count; ++k, ++position)
                dots.setLevel(int(position / width), int(position % width), full);
        } while (bits.take(1) && position < count && !bits.ended());
    }
    return { ::inkedGlyph(dots, left, bottom + height, advance * 16), {} };
}
