// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "formats.h"

#include "bitwriter.h"

#include <array>

namespace
{

constexpr int HeaderSize = 64;
constexpr int DescriptorSize = 8;
constexpr quint16 LayoutVersion = 1;

// CRC-32 as zlib and Ethernet have it (the reflected polynomial 0xEDB88320).
quint32 crc32Of(const char* data, qsizetype size)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

} // namespace

std::optional<QByteArray> flashFontProblem(const InkedFont& font)
{
    if (font.depth != 1 && font.depth != 2 && font.depth != 4 && font.depth != 8)
        return "a font for flash holds 1, 2, 4 or 8 bits a dot, not "
            + QByteArray::number(font.depth) + ", so that a dot never spans two bytes of a row";
    const GlyphLine line = font.line();
    if (line.height() > 255 || line.descent < -32768 || line.descent > 32767)
        return "its line of " + QByteArray::number(line.height())
            + " dots passes the font for flash's line height (255)";
    for (const InkedFont::Entry& entry : font.glyphs) {
        const InkedGlyph& glyph = entry.glyph;
        QByteArrayList wrong = lvglBoxProblems(glyph);
        if (glyph.advance() < 0 || glyph.advance() > 255)
            wrong << "its advance of " + QByteArray::number(glyph.advance()) + " dots passes 255";
        if (!wrong.isEmpty()) {
            return "the glyph of U+" + QByteArray::number(quint32(entry.character), 16).toUpper()
                + " cannot be held in a font for flash: " + wrong.join("; ");
        }
    }
    // At most a bit more than its level a pixel, packed; where they might pass 16 MiB, their bytes
    // as packed.
    qint64 bitmaps = 0;
    for (const InkedFont::Entry& entry : font.glyphs) {
        const qint64 pixels = qint64(entry.glyph.ink.width()) * entry.glyph.ink.height();
        bitmaps += (pixels * (font.depth + 1) + 7) / 8;
    }
    if (bitmaps > 0xFFFFFF) {
        bitmaps = 0;
        for (const InkedFont::Entry& entry : font.glyphs)
            bitmaps += lvglPackedGlyph(entry.glyph.ink, font.depth, font.packing).size();
    }
    if (bitmaps > 0xFFFFFF) {
        return "the glyphs' bitmaps take " + QByteArray::number(bitmaps)
            + " bytes, more than a font for flash's 16 MiB: write fewer glyphs in a font";
    }
    return std::nullopt;
}

QByteArray writeFlashFormat(const InkedFont& font)
{
    const std::vector<InkedFont::Entry>& glyphs = font.glyphs;
    const quint32 firstPage = glyphs.empty() ? 0 : quint32(glyphs.front().character >> 8);
    const quint32 pages
        = glyphs.empty() ? 0 : quint32(glyphs.back().character >> 8) - firstPage + 1;

    // The records of the pages that hold glyphs, and the directory of every page from the first.
    QByteArray directory;
    QByteArray records;
    const quint32 directoryAt = HeaderSize;
    const quint32 recordsAt = directoryAt + 4 * pages;
    std::vector<quint32> recordOf(pages, 0);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const quint32 page = quint32(glyphs[i].character >> 8) - firstPage;
        if (recordOf[page] == 0) {
            recordOf[page] = recordsAt + quint32(records.size());
            appendLittle(records, quint32(i), 4);
            records.append(32, '\0');
        }
        const qsizetype bits = qsizetype(recordOf[page] - recordsAt) + 4;
        const quint32 low = glyphs[i].character & 0xFF;
        records[bits + low / 8] = char(quint8(records[bits + low / 8]) | 1u << (low % 8));
    }
    for (const quint32 at : recordOf)
        appendLittle(directory, at, 4);

    // The descriptors, then the pixels.
    const quint32 descriptorsAt = recordsAt + quint32(records.size());
    const quint32 bitmapsAt = descriptorsAt + DescriptorSize * quint32(glyphs.size());
    QByteArray descriptors;
    QByteArray bitmaps;
    for (const InkedFont::Entry& entry : glyphs) {
        const InkedGlyph& g = entry.glyph;
        const QByteArray packed = lvglPackedGlyph(g.ink, font.depth, font.packing);
        appendLittle(descriptors, quint32(bitmaps.size()), 3);
        appendLittle(descriptors, quint32(g.advance()), 1);
        appendLittle(descriptors, quint32(g.ink.width()), 1);
        appendLittle(descriptors, quint32(g.ink.height()), 1);
        appendLittle(descriptors, quint32(quint8(qint8(g.left))), 1);
        appendLittle(descriptors, quint32(quint8(qint8(g.bottom))), 1);
        bitmaps += packed;
    }

    const GlyphLine line = font.line();
    QByteArray out(HeaderSize, '\0');
    out[0] = 'H';
    out[1] = 'Z';
    out[2] = 'K';
    out[3] = 'F';
    putLittle(out, 4, LayoutVersion, 2);
    putLittle(out, 6, HeaderSize, 2);
    // The file's size and CRC-32 once the rest is known.
    out[16] = char(font.depth);
    out[17] = char(font.packing); // LVGL's numbers: 0 plain, 1 runs of row changes, 2 runs
    out[18] = char(line.height());
    putLittle(out, 20, quint32(quint16(qint16(line.descent))), 2);
    putLittle(out, 22, DescriptorSize, 2);
    putLittle(out, 24, quint32(glyphs.size()), 4);
    putLittle(out, 28, firstPage, 4);
    putLittle(out, 32, pages, 4);
    putLittle(out, 36, directoryAt, 4);
    putLittle(out, 40, recordsAt, 4);
    putLittle(out, 44, descriptorsAt, 4);
    putLittle(out, 48, bitmapsAt, 4);
    putLittle(out, 52, quint32(bitmaps.size()), 4);
    out += directory + records + descriptors + bitmaps;
    putLittle(out, 8, quint32(out.size()), 4);
    putLittle(out, 12, crc32Of(out.constData() + HeaderSize, out.size() - HeaderSize), 4);
    return out;
}
