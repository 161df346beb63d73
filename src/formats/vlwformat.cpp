// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// TFT_eSPI's smooth fonts, Processing's .vlw files as TFT_eSPI's loadFont() reads them, every
// number a big-endian 32-bit word: a header of six (the glyphs' count, the encoder's version, the
// size, a word it ignores, the ascent and the descent), a record of seven for each glyph in
// ascending order of code points (its code, its box's height and width, its advance, the top of
// its box above the baseline, its left edge right of the pen, a word it ignores), then each
// glyph's box of 8-bit levels of ink, row after row, in the records' order.

#include "formats.h"

#include <QByteArrayList>

namespace
{

// The version of Processing's font encoder that TFT_eSPI's fonts carry.
constexpr quint32 EncoderVersion = 11;

void appendWord(QByteArray& out, quint32 value)
{
    out += char((value >> 24) & 0xFF);
    out += char((value >> 16) & 0xFF);
    out += char((value >> 8) & 0xFF);
    out += char(value & 0xFF);
}

} // namespace

std::optional<QByteArray> vlwFontProblem(const InkedFont& font)
{
    if (font.glyphs.size() > 0xFFFF)
        return "TFT_eSPI counts the glyphs of a font in 16 bits: write fewer than 65536";
    for (const InkedFont::Entry& entry : font.glyphs) {
        const InkedGlyph& g = entry.glyph;
        QByteArrayList wrong;
        if (entry.character > 0xFFFF)
            wrong << "TFT_eSPI keeps glyphs under 16-bit codes, up to U+FFFF";
        if (g.ink.width() > 255 || g.ink.height() > 255) {
            wrong << "its box of " + QByteArray::number(g.ink.width()) + " x "
                    + QByteArray::number(g.ink.height()) + " dots passes TFT_eSPI's (255)";
        }
        if (g.advance() < 0 || g.advance() > 255)
            wrong << "its advance " + QByteArray::number(g.advance()) + " passes 0 to 255";
        if (g.left < -128 || g.left > 127)
            wrong << "its offset " + QByteArray::number(g.left) + " passes -128 to 127";
        if (!wrong.isEmpty()) {
            return "the glyph of " + characterComment(entry.character) + " does not fit a "
                + "TFT_eSPI font: " + wrong.join("; ");
        }
    }
    return std::nullopt;
}

QByteArray writeVlwFormat(const InkedFont& font)
{
    QByteArray out;
    appendWord(out, quint32(font.glyphs.size()));
    appendWord(out, EncoderVersion);
    appendWord(out, quint32(font.cell.height));
    appendWord(out, 0);
    // The line's ascent and descent: the rows above and below its baseline.
    appendWord(out, quint32(font.line().ascent));
    appendWord(out, quint32(font.line().descent));
    for (const InkedFont::Entry& entry : font.glyphs) {
        const InkedGlyph& g = entry.glyph;
        appendWord(out, entry.character);
        appendWord(out, quint32(g.ink.height()));
        appendWord(out, quint32(g.ink.width()));
        appendWord(out, quint32(g.advance()));
        appendWord(out, quint32(qint32(g.bottom + g.ink.height())));
        appendWord(out, quint32(qint32(g.left)));
        appendWord(out, 0);
    }
    for (const InkedFont::Entry& entry : font.glyphs) {
        // Each dot's level in 8 bits, full ink 255.
        const GlyphBitmap levels = entry.glyph.ink.withDepth(8);
        out += levels.rows();
    }
    return out;
}

QByteArray writeVlwCFormat(const InkedFont& font, const FormatOptions& options)
{
    const QByteArray bytes = writeVlwFormat(font);
    const QByteArray& name = options.prefix;
    const QByteArray storage = options.storage.isEmpty() ? QByteArray("PROGMEM") : options.storage;
    const QByteArray about = "A TFT_eSPI smooth font (Processing's .vlw) of the glyphs of "
        + counted(qsizetype(font.glyphs.size()), "characters") + " from " + font.source
        + ", on lines of " + QByteArray::number(font.line().height())
        + " dots, each dot's level of " + "ink in 8 bits, " + QByteArray::number(bytes.size())
        + " bytes. Made by hzk16tool; include it in the sketch, and where the font is used:";
    QByteArray out = "/*" + wrapped(about, " *", 80).sliced(2) + " *     tft.loadFont(" + name
        + ");\n *     tft.drawString(\"...\", 0, 0);\n *     tft.unloadFont(); */\n\n"
        + "#include <stdint.h>\n\n";
    if (storage == "PROGMEM")
        out += "#ifndef PROGMEM\n#define PROGMEM\n#endif\n\n";
    out += "const uint8_t " + name + "[] " + storage + " = {";
    appendHexList(out, bytes, 16, "    ");
    out += "\n};\n";
    return out;
}
