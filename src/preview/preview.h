// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include "bitmap/glyphbitmap.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>
#include <vector>

class ByteSink;

// Text drawn as a display shows it: glyphs side by side in lines as high as the font's cell. The
// screen is never held whole: it is drawn a line at a time, so that a text of any length needs
// memory for its glyphs and one line only.
struct Composition {
    int width = 0;
    int height = 0;
    int lineHeight = 16;
    // Where each glyph goes, line after line: its dots, and its top left corner (the top a
    // multiple of the line height; the left, for a glyph that reaches left of its pen, may lie
    // left of the screen).
    struct Placed {
        const GlyphBitmap* dots;
        int x;
        int y;
    };
    std::vector<Placed> placed;
    // How far the text reaches beyond the screen's right and bottom edges, in dots.
    int overflowRight = 0;
    int overflowBottom = 0;
    // The bits of a dot's level of ink: the largest depth of the glyphs placed.
    int depth = 1;

    // The dots of the line whose top row is top (rows to the screen's bottom at most), a byte a
    // dot (its level of ink, 1 for an inked one at one bit; where glyphs overlap, the larger),
    // row after row.
    void drawLine(int top, std::vector<quint8>& dots) const;
};

// Where a glyph goes from the pen, for glyphs placed by their own metrics: its dots left dots
// right of the pen (left of it where negative), and the pen then advance dots on.
struct Spacing {
    int left = 0;
    int advance = 0;
};

// Lays glyphs out one at a time, as compose() does: on a screen of a given size only the glyphs
// it shows are kept (what passes its edges is measured, not kept), so that a string of any length
// takes the memory of one screen. The glyphs must outlive the composition.
class Composer
{
public:
    Composer(int width, int height, int lineHeight, bool wrap);
    void add(const GlyphBitmap& dots, Spacing spacing);
    void addLineBreak();
    Composition finish();

private:
    Composition m_composition;
    bool m_fixed = false;
    bool m_wrap = true;
    bool m_any = false;
    int m_x = 0;
    int m_y = 0;
    int m_right = 0;
};

// Lays the glyphs out from the top left, a line break where an item is empty. On a screen of a
// given size (width and height above 0) lines also break where the next glyph would pass the
// right edge (unless wrap is false), and what passes an edge is cut off and measured; otherwise
// the screen is as large as the text. The items must outlive the composition.
Composition compose(const std::vector<std::optional<GlyphBitmap>>& items, int width = 0,
    int height = 0, int lineHeight = 16, bool wrap = true);

// The same, each item with its spacing (one for each item, line breaks included), instead of its
// dots at the pen and the pen on by their width.
Composition compose(const std::vector<std::optional<GlyphBitmap>>& items,
    const std::vector<Spacing>& spacing, int width = 0, int height = 0, int lineHeight = 16,
    bool wrap = true);

// The screen in a terminal, two rows of dots a character (▀ ▄ █), framed where asked for (without
// a frame, a line's trailing blanks are left out); with levels of ink, a row of dots a line, each
// dot's level as the shades ░ ▒ ▓ █ (up to a quarter, a half, three quarters, and more of full
// ink). False where the output failed.
bool writeTerminalPicture(const Composition& composition, bool frame, ByteSink& out);
// The head of a page of pictures (index.html), up to its body's opening, with its title: the
// pictures in figures, their captions in monospace, those that overflow their screens in red.
QByteArray pictureIndexHead(const QByteArray& title);
// A text as such a page holds it, its HTML's own characters escaped.
QByteArray htmlEscaped(const QString& text);

// The largest picture, in pixels a side, that writePicture() draws.
constexpr int PictureSideLimit = 16384;
// The picture's size: each dot a square of scale pixels with a pixel of grid between, the screens
// one below another, each in its frame where one is given.
struct PictureSize {
    qint64 width = 0;
    qint64 height = 0;
};
// A line of glyphs above a screen (the place of its string), drawn a pixel a dot, lit on the
// frame's colour, in a strip as high as its tallest glyph and a margin of LabelMargin pixels
// above and below; none where it is empty.
using PictureLabel = std::vector<GlyphBitmap>;
constexpr int LabelMargin = 2;
PictureSize pictureSize(std::span<const Composition> screens, int scale, bool frame,
    std::span<const PictureLabel> labels = {});
inline PictureSize pictureSize(const Composition& composition, int scale, bool frame)
{
    return pictureSize({ &composition, 1 }, scale, frame);
}
// The picture as a PNG file of a palette of four colours (the frame, the grid, a dark dot, a lit
// one), two bits a pixel, written a row at a time; with levels of ink, each level of a dot its
// colour between the dark and the lit one (a palette of 8 bits a pixel up to 4 bits of levels,
// 8-bit RGB for 8). False, with the reason in error, where it could not be written (one larger
// than the limit is refused). The screens are as wide as each other.
bool writePicture(std::span<const Composition> screens, int scale, bool frame, ByteSink& out,
    QString* error, std::span<const PictureLabel> labels = {});
inline bool writePicture(
    const Composition& composition, int scale, bool frame, ByteSink& out, QString* error)
{
    return writePicture({ &composition, 1 }, scale, frame, out, error);
}
