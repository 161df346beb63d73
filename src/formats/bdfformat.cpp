// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A BDF 2.1 font (Adobe's Glyph Bitmap Distribution Format), as u8g2's bdfconv, bdftopcf and
// FreeType read it: the font's name in the X Logical Font Description, its size at 75 dots an
// inch, its ascent and descent, and each glyph's code point, advance, box of ink from the pen and
// rows of dots in hexadecimal.

#include "formats.h"

#include <QByteArrayList>

#include <algorithm>

namespace
{

QByteArray number(qint64 value) { return QByteArray::number(value); }

QByteArray hexRow(const GlyphBitmap& ink, int row)
{
    QByteArray out;
    for (int byte = 0; byte < ink.bytesPerRow(); ++byte)
        out += QByteArray::number(quint8(ink.rows()[row * ink.bytesPerRow() + byte]), 16)
                   .rightJustified(2, '0')
                   .toUpper();
    return out;
}

} // namespace

QByteArray writeBdfFormat(const InkedFont& font, const FormatOptions& options)
{
    const int height = font.cell.height;
    const int ascent = font.line().ascent;
    const int descent = font.line().descent;
    // The box that holds every glyph's ink, and whether every glyph advances as far.
    int left = 0, bottom = -descent, right = 0, top = ascent;
    qint64 advances = 0;
    bool mono = true;
    for (const InkedFont::Entry& entry : font.glyphs) {
        const InkedGlyph& g = entry.glyph;
        advances += g.advance();
        mono = mono && g.advance() == font.glyphs.front().glyph.advance();
        right = std::max(right, g.advance());
        if (g.ink.isBlank())
            continue;
        left = std::min(left, g.left);
        right = std::max(right, g.left + g.ink.width());
        bottom = std::min(bottom, g.bottom);
        top = std::max(top, g.bottom + g.ink.height());
    }
    const qint64 average = font.glyphs.empty()
        ? 0
        : (advances * 10 + qint64(font.glyphs.size()) / 2) / qint64(font.glyphs.size());
    const QByteArray spacing = mono ? "M" : "P";
    const QByteArray family = options.prefix;
    const QByteArray name = "-hzk16tool-" + family + "-Medium-R-Normal--" + number(height) + '-'
        + number(height * 10) + "-75-75-" + spacing + '-' + number(average) + "-ISO10646-1";

    QByteArray out = "STARTFONT 2.1\n"
                     "COMMENT The glyphs of "
        + counted(qsizetype(font.glyphs.size()), "characters") + " from " + font.source
        + ", made by hzk16tool.\n"
          "FONT "
        + name + "\nSIZE " + number(height) + " 75 75\nFONTBOUNDINGBOX " + number(right - left)
        + ' ' + number(top - bottom) + ' ' + number(left) + ' ' + number(bottom) + '\n';
    const QByteArrayList properties {
        "FOUNDRY \"hzk16tool\"",
        "FAMILY_NAME \"" + family + '"',
        "WEIGHT_NAME \"Medium\"",
        "SLANT \"R\"",
        "SETWIDTH_NAME \"Normal\"",
        "ADD_STYLE_NAME \"\"",
        "PIXEL_SIZE " + number(height),
        "POINT_SIZE " + number(height * 10),
        "RESOLUTION_X 75",
        "RESOLUTION_Y 75",
        "SPACING \"" + spacing + '"',
        "AVERAGE_WIDTH " + number(average),
        "CHARSET_REGISTRY \"ISO10646\"",
        "CHARSET_ENCODING \"1\"",
        "FONT_ASCENT " + number(ascent),
        "FONT_DESCENT " + number(descent),
    };
    out += "STARTPROPERTIES " + number(properties.size()) + '\n' + properties.join('\n')
        + "\nENDPROPERTIES\nCHARS " + number(qint64(font.glyphs.size())) + '\n';
    for (const InkedFont::Entry& entry : font.glyphs) {
        const InkedGlyph& g = entry.glyph;
        const QByteArray code
            = QByteArray::number(uint(entry.character), 16).toUpper().rightJustified(4, '0');
        out += "STARTCHAR uni" + code + "\nENCODING " + number(entry.character) + "\nSWIDTH "
            + number(height > 0 ? (qint64(g.advance16) * 1000 / 16 + height / 2) / height : 0)
            + " 0\nDWIDTH " + number(g.advance()) + " 0\nBBX " + number(g.ink.width()) + ' '
            + number(g.ink.height()) + ' ' + number(g.left) + ' ' + number(g.bottom) + "\nBITMAP\n";
        for (int row = 0; row < g.ink.height(); ++row)
            out += hexRow(g.ink, row) + '\n';
        out += "ENDCHAR\n";
    }
    return out + "ENDFONT\n";
}
