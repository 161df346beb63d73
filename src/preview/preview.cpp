// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "preview.h"

#include "common/bytesink.h"
#include "common/lazylibrary.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

Composition compose(const std::vector<std::optional<GlyphBitmap>>& items, int width, int height,
    int lineHeight, bool wrap)
{
    return compose(items, {}, width, height, lineHeight, wrap);
}

Composer::Composer(int width, int height, int lineHeight, bool wrap)
    : m_fixed(width > 0 && height > 0)
    , m_wrap(wrap)
{
    m_composition.width = width;
    m_composition.height = height;
    m_composition.lineHeight = lineHeight;
}

void Composer::add(const GlyphBitmap& dots, Spacing spacing)
{
    const int width = m_composition.width;
    if (m_fixed && m_wrap && m_x > 0 && m_x + spacing.advance > width) {
        m_x = 0;
        m_y += m_composition.lineHeight;
    }
    const int left = m_x + spacing.left;
    // On a screen, a glyph past its right or bottom edge is measured only.
    const bool shown
        = !m_fixed || (m_y < m_composition.height && left < width && left + dots.width() > 0);
    if (shown) {
        m_composition.placed.push_back({ &dots, left, m_y });
        m_composition.depth = std::max(m_composition.depth, dots.depth());
    }
    m_any = true;
    m_right = std::max({ m_right, m_x + spacing.advance, left + dots.width() });
    m_x += spacing.advance;
}

void Composer::addLineBreak()
{
    m_x = 0;
    m_y += m_composition.lineHeight;
}

Composition Composer::finish()
{
    const int bottom = !m_any && m_y == 0 ? 0 : m_y + m_composition.lineHeight;
    Composition composition = std::move(m_composition);
    if (m_fixed) {
        composition.overflowRight = std::max(0, m_right - composition.width);
        composition.overflowBottom = std::max(0, bottom - composition.height);
    } else {
        composition.width = m_right;
        composition.height = bottom;
    }
    return composition;
}

Composition compose(const std::vector<std::optional<GlyphBitmap>>& items,
    const std::vector<Spacing>& spacing, int width, int height, int lineHeight, bool wrap)
{
    Composer composer(width, height, lineHeight, wrap);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (const std::optional<GlyphBitmap>& item = items[i])
            composer.add(*item, spacing.empty() ? Spacing { 0, item->width() } : spacing[i]);
        else
            composer.addLineBreak();
    }
    return composer.finish();
}

void Composition::drawLine(int top, std::vector<quint8>& dots) const
{
    const int rows = std::min(lineHeight, height - top);
    dots.assign(std::size_t(std::max(rows, 0)) * width, 0);
    const auto first = std::lower_bound(placed.begin(), placed.end(), top,
        [](const Placed& glyph, int row) { return glyph.y < row; });
    for (auto glyph = first; glyph != placed.end() && glyph->y == top; ++glyph) {
        for (int row = 0; row < rows; ++row) {
            quint8* line = dots.data() + std::size_t(row) * width;
            for (int column = 0; column < glyph->dots->width(); ++column) {
                const int x = glyph->x + column;
                if (x >= 0 && x < width && row < glyph->dots->height())
                    line[x] = std::max(line[x], quint8(glyph->dots->level(row, column)));
            }
        }
    }
}

namespace
{

// The frame's top or bottom edge between its corners, width dots wide.
QByteArray frameEdge(int width)
{
    QByteArray edge;
    for (int x = 0; x < width; ++x)
        edge += "─";
    return edge;
}

// A row of the picture ended: by the frame's right edge, or without one, its trailing blanks
// left out.
void endRow(QByteArray& text, bool frame)
{
    if (frame) {
        text += "│";
    } else {
        while (text.endsWith(' '))
            text.chop(1);
    }
    text += '\n';
}

// The same with levels of ink: a row of dots a line, each dot a shade.
bool writeTerminalLevels(const Composition& composition, bool frame, ByteSink& out)
{
    const int width = composition.width;
    const int top = (1 << composition.depth) - 1;
    const QByteArray horizontal = frameEdge(width);
    bool ok = !frame || out.write("┌" + horizontal + "┐\n");
    static constexpr char Shades[5][4] = { " ", "░", "▒", "▓", "█" };
    std::vector<quint8> dots;
    QByteArray text;
    for (int y = 0; ok && y < composition.height; y += composition.lineHeight) {
        const int rows = std::min(composition.lineHeight, composition.height - y);
        composition.drawLine(y, dots);
        for (int row = 0; ok && row < rows; ++row) {
            const quint8* line = dots.data() + std::size_t(row) * width;
            text.truncate(0);
            if (frame)
                text += "│";
            for (int x = 0; x < width; ++x) {
                // The quarter of full ink the level reaches: a level above none is at least ░.
                const int shade = (line[x] * 4 + top - 1) / top;
                text.append(Shades[shade], shade == 0 ? 1 : 3);
            }
            endRow(text, frame);
            ok = out.write(text);
        }
    }
    return ok && (!frame || out.write("└" + horizontal + "┘\n"));
}

} // namespace

bool writeTerminalPicture(const Composition& composition, bool frame, ByteSink& out)
{
    if (composition.depth > 1)
        return writeTerminalLevels(composition, frame, out);
    const int width = composition.width;
    const QByteArray horizontal = frameEdge(width);
    bool ok = !frame || out.write("┌" + horizontal + "┐\n");
    // A row of a line without a glyph, and the characters of two dots above each other, each
    // three bytes of UTF-8 but the blank.
    const QByteArray blank = frame ? "│" + QByteArray(width, ' ') + "│\n" : QByteArray("\n");
    static constexpr char Blocks[4][4] = { " ", "▀", "▄", "█" };
    std::vector<quint8> dots;
    QByteArray text;
    for (int top = 0; ok && top < composition.height; top += composition.lineHeight) {
        const int rows = std::min(composition.lineHeight, composition.height - top);
        // How far the line's glyphs reach: beyond it, and in a line without one, every row is
        // blank.
        int reach = 0;
        const auto first = std::lower_bound(composition.placed.begin(), composition.placed.end(),
            top, [](const Composition::Placed& glyph, int row) { return glyph.y < row; });
        for (auto glyph = first; glyph != composition.placed.end() && glyph->y == top; ++glyph)
            reach = std::max(reach, std::min(width, glyph->x + glyph->dots->width()));
        if (reach == 0) {
            for (int row = 0; ok && row < rows; row += 2)
                ok = out.write(blank);
            continue;
        }
        composition.drawLine(top, dots);
        for (int row = 0; ok && row < rows; row += 2) {
            const quint8* upper = dots.data() + std::size_t(row) * width;
            const quint8* lower = row + 1 < rows ? upper + width : nullptr;
            text.truncate(0);
            if (frame)
                text += "│";
            for (int x = 0; x < reach; ++x) {
                const int block = (upper[x] ? 1 : 0) | (lower && lower[x] ? 2 : 0);
                text.append(Blocks[block], block == 0 ? 1 : 3);
            }
            if (frame)
                text.append(width - reach, ' ');
            endRow(text, frame);
            ok = out.write(text);
        }
    }
    return ok && (!frame || out.write("└" + horizontal + "┘\n"));
}

namespace
{

// The size of a label's strip: its glyphs side by side, margins above and below.
PictureSize labelSize(const PictureLabel& label)
{
    PictureSize size;
    for (const GlyphBitmap& glyph : label) {
        size.width += glyph.width();
        size.height = std::max<qint64>(size.height, glyph.height());
    }
    if (size.height > 0)
        size.height += 2 * LabelMargin;
    return size;
}

} // namespace

PictureSize pictureSize(std::span<const Composition> screens, int scale, bool frame,
    std::span<const PictureLabel> labels)
{
    const qint64 border = frame ? 2 * scale : 0;
    PictureSize size;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const Composition& screen = screens[i];
        size.width = std::max(size.width, qint64(screen.width) * scale + 2 * border);
        size.height += qint64(screen.height) * scale + 2 * border;
        if (i < labels.size()) {
            const PictureSize label = labelSize(labels[i]);
            size.width = std::max(size.width, label.width + 2 * border);
            size.height += label.height;
        }
    }
    return size;
}

namespace
{

// The colours of the pixels: the frame, the grid between the dots, then a dot of each level of
// ink from none (dark) to full (lit).
enum Colour : quint16 { Frame, Grid, Dot };

// libpng's functions, from the library loaded where a picture is first written: a run that
// writes none starts without it.
struct Png {
    decltype(&png_create_write_struct) createWriteStruct;
    decltype(&png_create_info_struct) createInfoStruct;
    decltype(&png_destroy_write_struct) destroyWriteStruct;
    decltype(&png_set_longjmp_fn) setLongjmpFn;
    decltype(&png_set_write_fn) setWriteFn;
    decltype(&png_get_io_ptr) getIoPtr;
    decltype(&png_set_IHDR) setIHDR;
    decltype(&png_set_PLTE) setPLTE;
    decltype(&png_write_info) writeInfo;
    decltype(&png_write_row) writeRow;
    decltype(&png_write_end) writeEnd;
};

static_assert(PNG_LIBPNG_VER_SONUM == 16, "the library's name below is libpng 1.6's");

// Loaded once; nothing, with the reason, where the library cannot be.
const Png* loadPng(QString* error)
{
    static LazyLibrary library("libpng16.so.16");
    static const Png functions {
        LAZY_FUNCTION(library, png_create_write_struct),
        LAZY_FUNCTION(library, png_create_info_struct),
        LAZY_FUNCTION(library, png_destroy_write_struct),
        LAZY_FUNCTION(library, png_set_longjmp_fn),
        LAZY_FUNCTION(library, png_set_write_fn),
        LAZY_FUNCTION(library, png_get_io_ptr),
        LAZY_FUNCTION(library, png_set_IHDR),
        LAZY_FUNCTION(library, png_set_PLTE),
        LAZY_FUNCTION(library, png_write_info),
        LAZY_FUNCTION(library, png_write_row),
        LAZY_FUNCTION(library, png_write_end),
    };
    if (!library.ok()) {
        *error = library.error();
        return nullptr;
    }
    return &functions;
}

// The functions, once a picture has been begun.
const Png& loadedPng()
{
    QString unused;
    return *loadPng(&unused);
}

struct PngTarget {
    ByteSink* out;
    bool failed = false;
};

void writeData(png_structp png, png_bytep data, png_size_t size)
{
    // The target is found through libpng's own pointer, the functions through the target.
    auto* target = static_cast<PngTarget*>(loadedPng().getIoPtr(png));
    if (!target->failed
        && !target->out->write(reinterpret_cast<const char*>(data), qsizetype(size)))
        target->failed = true;
}

void flushData(png_structp) { }

// One row of pixels, each its colour: the frame's where frame is set, else the grid's and,
// within the dots, their levels'.
void fillRow(std::vector<quint16>& row, qint64 width, int border, const quint8* dots, int dotsWide,
    int scale, int dot)
{
    for (qint64 px = 0; px < width; ++px) {
        quint16 colour = Frame;
        const qint64 inner = px - border;
        if (dots == nullptr) {
            colour = border > 0 ? Frame : Grid;
        } else if (inner < 0 || inner >= qint64(dotsWide) * scale) {
            colour = Frame;
        } else if (inner % scale >= dot) {
            colour = Grid;
        } else {
            colour = quint16(Dot + dots[inner / scale]);
        }
        row[std::size_t(px)] = colour;
    }
}

// A row of a label's strip: the frame's colour, the glyphs' dots of that row lit.
void fillLabelRow(std::vector<quint16>& row, qint64 width, int border, const PictureLabel& label,
    int y, int topLevel)
{
    std::fill(row.begin(), row.end(), quint16(Frame));
    qint64 x = border;
    for (const GlyphBitmap& glyph : label) {
        for (int column = 0; column < glyph.width() && y >= 0 && y < glyph.height(); ++column) {
            const qint64 px = x + column;
            if (px < width && glyph.at(y, column))
                row[std::size_t(px)] = quint16(Dot + topLevel);
        }
        x += glyph.width();
    }
}

// The colour of each pixel's value: the frame's, the grid's, and the dots' from dark to lit in
// as many steps as there are levels.
std::vector<png_color> colours(int topLevel)
{
    const png_color frame { 0x44, 0x44, 0x44 };
    const png_color grid { 0x10, 0x14, 0x18 };
    const png_color off { 0x1C, 0x2A, 0x36 };
    const png_color on { 0x6F, 0xD0, 0xFF };
    std::vector<png_color> all { frame, grid };
    const auto between = [topLevel](png_byte from, png_byte to, int level) {
        return png_byte((from * (topLevel - level) + to * level + topLevel / 2) / topLevel);
    };
    for (int level = 0; level <= topLevel; ++level) {
        all.push_back({ between(off.red, on.red, level), between(off.green, on.green, level),
            between(off.blue, on.blue, level) });
    }
    return all;
}

// A row of colours as the PNG file's pixels: indices into the palette, packed at bits a pixel
// (the leftmost in the high bits), or, without a palette, their colours.
void packRow(const std::vector<quint16>& colourRow, std::vector<png_byte>& row, int bits,
    const std::vector<png_color>& palette)
{
    if (bits == 24) {
        for (std::size_t px = 0; px < colourRow.size(); ++px) {
            const png_color& c = palette[colourRow[px]];
            row[3 * px] = c.red;
            row[3 * px + 1] = c.green;
            row[3 * px + 2] = c.blue;
        }
        return;
    }
    std::fill(row.begin(), row.end(), png_byte(0));
    const std::size_t perByte = std::size_t(8 / bits);
    for (std::size_t px = 0; px < colourRow.size(); ++px) {
        const int shift = 8 - bits * int(px % perByte + 1);
        row[px / perByte] |= png_byte(colourRow[px] << shift);
    }
}

} // namespace

bool writePicture(std::span<const Composition> screens, int scale, bool frame, ByteSink& out,
    QString* error, std::span<const PictureLabel> labels)
{
    const PictureSize size = pictureSize(screens, scale, frame, labels);
    if (size.width > PictureSideLimit || size.height > PictureSideLimit || size.width < 1
        || size.height < 1) {
        *error = QStringLiteral("the picture would be %1 x %2 pixels; hzk16tool draws from 1 to "
                                "%3 pixels a side")
                     .arg(size.width)
                     .arg(size.height)
                     .arg(PictureSideLimit);
        return false;
    }
    const int border = frame ? 2 * scale : 0;
    const int dot = scale >= 3 ? scale - 1 : scale;
    const int width = int(size.width);
    const Png* lib = loadPng(error);
    if (!lib)
        return false;
    png_structp png = lib->createWriteStruct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? lib->createInfoStruct(png) : nullptr;
    if (!info) {
        lib->destroyWriteStruct(&png, nullptr);
        *error = QStringLiteral("out of memory");
        return false;
    }
    PngTarget target { &out };
    // The depth of the dots' levels: one bit in a palette of four colours at two bits a pixel;
    // up to four in a palette of a byte a pixel; eight in RGB.
    int depth = 1;
    for (const Composition& composition : screens)
        depth = std::max(depth, composition.depth);
    const int topLevel = (1 << depth) - 1;
    const std::vector<png_color> palette = colours(topLevel);
    const int bits = depth == 1 ? 2 : depth <= 4 ? 8 : 24;
    std::vector<quint16> pixels(static_cast<std::size_t>(width));
    std::vector<png_byte> row((std::size_t(width) * bits + 7) / 8);
    std::vector<quint8> dots;
    // libpng gives up on its own errors by jumping back here; nothing in between holds more than
    // these.
    if (setjmp(*lib->setLongjmpFn(png, longjmp, sizeof(jmp_buf)))) {
        lib->destroyWriteStruct(&png, &info);
        *error = QStringLiteral("cannot make the PNG picture");
        return false;
    }
    lib->setWriteFn(png, &target, writeData, flushData);
    lib->setIHDR(png, info, png_uint_32(width), png_uint_32(size.height), bits == 24 ? 8 : bits,
        bits == 24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (bits != 24)
        lib->setPLTE(png, info, palette.data(), int(palette.size()));
    lib->writeInfo(png, info);
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const Composition& composition = screens[i];
        if (i < labels.size()) {
            const int strip = int(labelSize(labels[i]).height);
            for (int py = 0; py < strip && !target.failed; ++py) {
                fillLabelRow(pixels, width, border, labels[i], py - LabelMargin, topLevel);
                packRow(pixels, row, bits, palette);
                lib->writeRow(png, row.data());
            }
        }
        const int height = int(pictureSize(composition, scale, frame).height);
        for (int py = 0; py < height && !target.failed; ++py) {
            const int inner = py - border;
            const quint8* line = nullptr;
            if (inner >= 0 && inner < composition.height * scale && inner % scale < dot) {
                const int y = inner / scale;
                if (y % composition.lineHeight == 0 && inner % scale == 0)
                    composition.drawLine(y, dots);
                line = dots.data() + std::size_t(y % composition.lineHeight) * composition.width;
                fillRow(pixels, width, border, line, composition.width, scale, dot);
            } else if (inner >= 0 && inner < composition.height * scale) {
                // The grid between two rows of dots, in the frame.
                fillRow(pixels, width, border, nullptr, composition.width, scale, dot);
                for (qint64 px = border; px < width - border; ++px)
                    pixels[std::size_t(px)] = Grid;
            } else {
                fillRow(pixels, width, border, nullptr, composition.width, scale, dot);
            }
            packRow(pixels, row, bits, palette);
            lib->writeRow(png, row.data());
        }
    }
    if (!target.failed)
        lib->writeEnd(png, info);
    lib->destroyWriteStruct(&png, &info);
    if (target.failed) {
        *error = QString();
        return false;
    }
    return true;
}

QByteArray pictureIndexHead(const QByteArray& title)
{
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + title
        + "</title>\n<style>\n"
          "body { font-family: sans-serif; background: #f4f4f4; }\n"
          "figure { display: inline-block; margin: 12px; vertical-align: top; }\n"
          "figcaption { font-family: monospace; margin-top: 4px; }\n"
          ".overflow figcaption { color: #b00000; }\n"
          "img { image-rendering: pixelated; }\n"
          "</style>\n</head>\n<body>\n";
}

QByteArray htmlEscaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }
