// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// u8g2's fonts, as its documentation of their format (u8g2fontformat) and u8g2_font.c's decoder
// give them: a header of 23 bytes (the glyphs' count, the bounding box mode, the bit widths of
// the run lengths and of each glyph's fields, the font's box, the ascent and descent of A, g and
// '(', and big-endian offsets, from the header's end, of the first glyph from 'A' and from 'a' on
// and of the table of the glyphs from U+0100 on); then the glyphs below U+0100, each its code, its
// record's length and its fields and bitmap, ended by two zero bytes; then a jump table of blocks
// of the glyphs from U+0100 on (each entry the big-endian offset of its block from the entry
// before, and the block's last code; the last entry's code 0xFFFF), the glyphs, each its 16-bit
// big-endian code, its length and its bits, and two zero bytes. A glyph's bits are taken from
// the low bit of each byte on: its width and height (unsigned), its x and y offsets from the pen
// and the baseline and its advance (each stored as itself plus half its field's range), then its
// box's dots row after row as runs of clear and of set dots: a count of clear dots, a count of
// set dots, a 1 bit for each repetition of the pair and a 0 bit after the last.

#include "bitwriter.h"
#include "formats.h"

#include <QByteArrayList>

#include <algorithm>
#include <limits>

namespace
{

// The length of a glyph's record that its byte holds, at most.
constexpr int LongestRecord = 255;
// The widest field a decoder reads.
constexpr int WidestField = 8;

using LowBitWriter = BitWriter<BitOrder::LowFirst>;

// The bits an unsigned value takes, and those of a field that holds a value as itself plus half
// the field's range; at least one.
int unsignedBits(int value)
{
    int bits = 1;
    while ((1 << bits) <= value)
        ++bits;
    return bits;
}

int signedBits(int least, int most)
{
    int bits = 1;
    while (least < -(1 << (bits - 1)) || most > (1 << (bits - 1)) - 1)
        ++bits;
    return bits;
}

// A glyph's dots as alternating runs: clear dots, then set ones, pair after pair, the last pair's
// set run empty where the dots end clear.
using Runs = std::vector<std::pair<int, int>>;

Runs runsOf(const GlyphBitmap& ink)
{
    Runs runs;
    int clear = 0;
    int set = 0;
    for (int row = 0; row < ink.height(); ++row) {
        for (int column = 0; column < ink.width(); ++column) {
            if (ink.at(row, column)) {
                ++set;
            } else if (set > 0) {
                runs.push_back({ clear, set });
                clear = 1;
                set = 0;
            } else {
                ++clear;
            }
        }
    }
    if (clear > 0 || set > 0)
        runs.push_back({ clear, set });
    return runs;
}

// Tells told(clear, set) each pair of counts that the runs are written as, where a count takes at
// most clearBits and setBits bits: a run too long for its field is split, the part before with an
// empty other run.
template <typename Told>
void forEachCountPair(const Runs& runs, int clearBits, int setBits, Told told)
{
    const int mostClear = (1 << clearBits) - 1;
    const int mostSet = (1 << setBits) - 1;
    for (auto [clear, set] : runs) {
        while (clear > mostClear) {
            told(mostClear, 0);
            clear -= mostClear;
        }
        while (set > mostSet) {
            told(clear, mostSet);
            clear = 0;
            set -= mostSet;
        }
        if (clear > 0 || set > 0)
            told(clear, set);
    }
}

// The bits of the runs written with those fields, as glyphRecord() writes them: each pair of
// counts, then its repetitions, counted as they come.
qint64 runBits(const Runs& runs, int clearBits, int setBits)
{
    qint64 bits = 0;
    std::pair<int, int> last { -1, -1 };
    forEachCountPair(runs, clearBits, setBits, [&](int clear, int set) {
        // A pair as the one before is one bit more; another, its fields and its end.
        bits += std::pair { clear, set } == last ? 1 : clearBits + setBits + 1;
        last = { clear, set };
    });
    return bits;
}

// The widths of every field of the font's glyphs, chosen as the font's smallest.
struct Fields {
    int clear = 2;
    int set = 2;
    int width = 1;
    int height = 1;
    int x = 1;
    int y = 1;
    int advance = 1;
    int header() const { return width + height + x + y + advance; }
};

bool inked(const InkedGlyph& glyph) { return glyph.ink.width() > 0 && glyph.ink.height() > 0; }

// The header's fields and each glyph's runs.
Fields glyphFields(const InkedFont& font, std::vector<Runs>* runs)
{
    Fields fields;
    int widest = 0, highest = 0, leastX = 0, mostX = 0, leastY = 0, mostY = 0, leastD = 0,
        mostD = 0;
    for (const InkedFont::Entry& entry : font.glyphs) {
        const InkedGlyph& g = entry.glyph;
        runs->push_back(inked(g) ? runsOf(g.ink) : Runs());
        widest = std::max(widest, inked(g) ? g.ink.width() : 0);
        highest = std::max(highest, inked(g) ? g.ink.height() : 0);
        leastX = std::min(leastX, g.left);
        mostX = std::max(mostX, g.left);
        leastY = std::min(leastY, g.bottom);
        mostY = std::max(mostY, g.bottom);
        leastD = std::min(leastD, g.advance());
        mostD = std::max(mostD, g.advance());
    }
    fields.width = unsignedBits(widest);
    fields.height = unsignedBits(highest);
    fields.x = signedBits(leastX, mostX);
    fields.y = signedBits(leastY, mostY);
    fields.advance = signedBits(leastD, mostD);
    return fields;
}

// A glyph's record at those fields: its code (a byte below U+0100, else two), its length, its
// bits; or, where a field or the length cannot hold it, why not.
QByteArray glyphRecord(
    const InkedFont::Entry& entry, const Runs& runs, const Fields& fields, QByteArray* problem)
{
    const InkedGlyph& g = entry.glyph;
    QByteArray record;
    if (entry.character >= 0x100) {
        record += char(entry.character >> 8);
        record += char(entry.character & 0xFF);
    } else {
        record += char(entry.character);
    }
    const qsizetype lengthAt = record.size();
    record += '\0';
    LowBitWriter bits(record);
    bits.append(quint32(inked(g) ? g.ink.width() : 0), fields.width);
    bits.append(quint32(inked(g) ? g.ink.height() : 0), fields.height);
    bits.append(quint32(g.left + (1 << (fields.x - 1))), fields.x);
    bits.append(quint32(g.bottom + (1 << (fields.y - 1))), fields.y);
    bits.append(quint32(g.advance() + (1 << (fields.advance - 1))), fields.advance);
    // Each pair of counts, a 1 bit for each repetition of it, and a 0 bit where the repetitions
    // end.
    std::pair<int, int> last { -1, -1 };
    forEachCountPair(runs, fields.clear, fields.set, [&](int clear, int set) {
        if (std::pair { clear, set } == last) {
            bits.append(1, 1);
            return;
        }
        if (last.first >= 0)
            bits.append(0, 1);
        bits.append(quint32(clear), fields.clear);
        bits.append(quint32(set), fields.set);
        last = { clear, set };
    });
    if (last.first >= 0)
        bits.append(0, 1);
    bits.finish();
    if (record.size() > LongestRecord && problem) {
        *problem = "the glyph of " + characterComment(entry.character) + " takes "
            + QByteArray::number(record.size()) + " bytes in a u8g2 font, more than a glyph's "
            + "record holds (" + QByteArray::number(LongestRecord) + "): draw it smaller";
    }
    record[lengthAt] = char(std::min<qsizetype>(record.size(), LongestRecord));
    return record;
}

// The ascent of a character's glyph above the baseline and its descent (its bottom, below the
// baseline negative), where the font the glyphs come from has it (as bdfconv takes it from the
// whole BDF, whichever glyphs it writes), else where the glyphs hold it.
std::optional<std::pair<int, int>> extent(const InkedFont& font, char32_t character)
{
    for (const std::vector<InkedFont::Entry>* entries : { &font.marks, &font.glyphs }) {
        for (const InkedFont::Entry& entry : *entries) {
            if (entry.character == character) {
                return std::pair { entry.glyph.bottom + entry.glyph.ink.height(),
                    entry.glyph.bottom };
            }
        }
    }
    return std::nullopt;
}

void appendBig16(QByteArray& out, quint32 value)
{
    out += char((value >> 8) & 0xFF);
    out += char(value & 0xFF);
}

// The blocks of the glyphs from U+0100 on that the jump table holds: at most this many each.
constexpr std::size_t GlyphsPerBlock = 100;

} // namespace

namespace
{

// The fields of the font's glyphs, the run lengths' chosen to make it smallest, as bdfconv chooses
// them (it tries 2 to 6 bits each, these 2 to 8), and each glyph's runs.
Fields chosenFields(const InkedFont& font, std::vector<Runs>* runs)
{
    Fields fields = glyphFields(font, runs);
    qint64 best = std::numeric_limits<qint64>::max();
    Fields chosen = fields;
    for (int clear = 2; clear <= WidestField; ++clear) {
        for (int set = 2; set <= WidestField; ++set) {
            qint64 total = 0;
            for (std::size_t i = 0; i < runs->size(); ++i)
                total += (fields.header() + runBits((*runs)[i], clear, set) + 7) / 8;
            if (total < best) {
                best = total;
                chosen = fields;
                chosen.clear = clear;
                chosen.set = set;
            }
        }
    }
    return chosen;
}

} // namespace

std::optional<QByteArray> u8g2FontProblem(const InkedFont& font)
{
    for (const InkedFont::Entry& entry : font.glyphs) {
        const InkedGlyph& g = entry.glyph;
        QByteArrayList wrong;
        if (entry.character > 0xFFFF)
            wrong << "u8g2 keeps glyphs under 16-bit codes, up to U+FFFF";
        if (inked(g) && (g.ink.width() > 255 || g.ink.height() > 255)) {
            wrong << "its box of " + QByteArray::number(g.ink.width()) + " x "
                    + QByteArray::number(g.ink.height()) + " dots passes u8g2's (255)";
        }
        const auto outside = [](int value) { return value < -128 || value > 127; };
        if (outside(g.left) || outside(g.bottom) || outside(g.advance())) {
            wrong << "its offsets " + QByteArray::number(g.left) + ", "
                    + QByteArray::number(g.bottom) + " or its advance "
                    + QByteArray::number(g.advance()) + " pass u8g2's (-128 to 127)";
        }
        if (!wrong.isEmpty()) {
            return "the glyph of " + characterComment(entry.character) + " does not fit a u8g2 "
                + "font: " + wrong.join("; ");
        }
    }
    // Each glyph's record within the length its byte holds.
    std::vector<Runs> runs;
    const Fields fields = chosenFields(font, &runs);
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        QByteArray problem;
        glyphRecord(font.glyphs[i], runs[i], fields, &problem);
        if (!problem.isEmpty())
            return problem;
    }
    return std::nullopt;
}

QByteArray u8g2FontData(const InkedFont& font)
{
    std::vector<Runs> runs;
    const Fields fields = chosenFields(font, &runs);
    QByteArray small;
    QByteArray large;
    std::vector<std::pair<char32_t, qsizetype>> blocks;
    std::size_t inBlock = 0;
    qsizetype upperA = -1;
    qsizetype lowerA = -1;
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        const InkedFont::Entry& entry = font.glyphs[i];
        const QByteArray record = glyphRecord(entry, runs[i], fields, nullptr);
        if (entry.character < 0x100) {
            if (upperA < 0 && entry.character >= u'A')
                upperA = small.size();
            if (lowerA < 0 && entry.character >= u'a')
                lowerA = small.size();
            small += record;
        } else {
            // A block ends after its last glyph, or before it would pass what its offset reaches.
            if (blocks.empty() || inBlock == GlyphsPerBlock
                || large.size() - blocks.back().second + record.size() > 0xFFFF) {
                blocks.push_back({ entry.character, large.size() });
                inBlock = 0;
            }
            blocks.back().first = entry.character;
            ++inBlock;
            large += record;
        }
    }
    // The glyphs below U+0100 end with two zero bytes, where the offsets of 'A' and 'a' point when
    // the font has none from there on.
    if (upperA < 0)
        upperA = small.size();
    if (lowerA < 0)
        lowerA = small.size();
    small += QByteArray(2, '\0');
    // The jump table: the first entry from the table's start to the first block, each further one
    // from a block to the next, the last to the end of the glyphs.
    QByteArray table;
    const qsizetype tableSize = 4 * qsizetype(blocks.size() + 1);
    qsizetype previous = -tableSize;
    for (const auto& [last, start] : blocks) {
        appendBig16(table, quint32(start - previous));
        appendBig16(table, quint32(last));
        previous = start;
    }
    appendBig16(table, quint32(large.size() - previous));
    appendBig16(table, 0xFFFF);
    large += QByteArray(2, '\0');

    int left = 0, right = 0, bottom = 0, top = 0;
    bool any = false;
    for (const InkedFont::Entry& entry : font.glyphs) {
        const InkedGlyph& g = entry.glyph;
        if (!inked(g))
            continue;
        left = any ? std::min(left, g.left) : g.left;
        right = any ? std::max(right, g.left + g.ink.width()) : g.left + g.ink.width();
        bottom = any ? std::min(bottom, g.bottom) : g.bottom;
        top = any ? std::max(top, g.bottom + g.ink.height()) : g.bottom + g.ink.height();
        any = true;
    }
    // The ascent of A (else of 1), the descent of g, and those of '(' (else A's or 1's and g's), as
    // bdfconv has them; 0 where the font has none of them.
    const auto ascentOf = [&font](char32_t c) {
        const auto e = extent(font, c);
        return e ? e->first : 0;
    };
    const int ascentA = ascentOf(u'A') > 0 ? ascentOf(u'A') : ascentOf(u'1');
    const int descentG = extent(font, u'g') ? extent(font, u'g')->second : 0;
    const auto paren = extent(font, u'(');
    const int ascentParen = paren ? paren->first : ascentA;
    const int descentParen = paren ? paren->second : descentG;
    QByteArray data;
    data += char(std::min<std::size_t>(font.glyphs.size(), 255));
    data += char(0); // bounding box mode: each glyph's own box
    for (const int bits : { fields.clear, fields.set, fields.width, fields.height, fields.x,
             fields.y, fields.advance })
        data += char(bits);
    data += char(std::clamp(right - left, 0, 255));
    data += char(std::clamp(top - bottom, 0, 255));
    data += char(qint8(std::clamp(left, -128, 127)));
    data += char(qint8(std::clamp(bottom, -128, 127)));
    data += char(qint8(std::clamp(ascentA, -128, 127)));
    data += char(qint8(std::clamp(descentG, -128, 127)));
    data += char(qint8(std::clamp(ascentParen, -128, 127)));
    data += char(qint8(std::clamp(descentParen, -128, 127)));
    appendBig16(data, quint32(upperA));
    appendBig16(data, quint32(lowerA));
    appendBig16(data, quint32(small.size()));
    data += small + table + large;
    return data;
}

QByteArray writeU8g2Format(const InkedFont& font, const FormatOptions& options)
{
    const QByteArray data = u8g2FontData(font);
    const QByteArray& name = options.prefix;
    const QByteArray about = "A u8g2 font of the glyphs of "
        + counted(qsizetype(font.glyphs.size()), "characters") + " from " + font.source
        + ", each by its own box, offsets and advance, " + QByteArray::number(data.size())
        + " bytes. Made by hzk16tool; include it in the sketch (after U8g2lib.h), or compile it "
          "as C beside u8g2's own fonts, and where the font is used:";
    QByteArray out = "/*" + wrapped(about, " *", 80).sliced(2) + " *     u8g2.setFont(" + name
        + ");\n *     u8g2.drawUTF8(0, 16, \"...\"); */\n\n"
          "#include <stdint.h>\n\n"
          "/* Where u8g2's header is not included first, the section u8g2 reads its fonts from:\n"
          " * program memory on the AVR and the ESP8266. */\n"
          "#ifndef U8G2_FONT_SECTION\n#if defined(__AVR__)\n"
          "#define U8G2_FONT_SECTION(name) __attribute__((section(\".progmem.\" name)))\n"
          "#elif defined(ESP8266)\n"
          "#define U8G2_FONT_SECTION(name) __attribute__((section(\".text.\" name)))\n"
          "#else\n#define U8G2_FONT_SECTION(name)\n#endif\n#endif\n\n";
    out += "const uint8_t " + name + '[' + QByteArray::number(data.size() + 1)
        + "] U8G2_FONT_SECTION(\"" + name + "\") =\n";
    // The bytes as a string literal, a line at a time: printable ASCII as itself (but the quote,
    // the backslash and the question mark, which could begin a trigraph), the others in octal,
    // with three digits where a digit follows.
    QByteArray line = "    \"";
    for (qsizetype i = 0; i < data.size(); ++i) {
        const quint8 byte = quint8(data[i]);
        const bool nextDigit = i + 1 < data.size() && data[i + 1] >= '0' && data[i + 1] <= '7';
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '?') {
            line += char(byte);
        } else {
            QByteArray octal = QByteArray::number(byte, 8);
            if (nextDigit)
                octal = octal.rightJustified(3, '0');
            line += '\\' + octal;
        }
        if (line.size() >= 76 && i + 1 < data.size()) {
            out += line + "\"\n";
            line = "    \"";
        }
    }
    out += line + "\";\n";
    return out;
}
